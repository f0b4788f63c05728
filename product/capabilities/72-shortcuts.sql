-- The printing shortcuts and the controls of their page.

-- The handler knows 3 as the one that needs the spooler and 9 as the factory defaults. The pictures
-- are in rc/pictures.py.
-- `papers` and `media` are masks of the groups below. `sides` is an option of link 6403.
CREATE TEMP TABLE shortcut (id INTEGER, name TEXT, text INTEGER, bitmap INTEGER, medium INTEGER, media INTEGER,
                            us_paper INTEGER, paper INTEGER, papers INTEGER, quality INTEGER, sides INTEGER);
INSERT INTO shortcut VALUES
    (1, 'Everyday',        24120, 150, 1,  3, 25, 10, 1, 3, 1),
    (2, 'Fast',            24121, 151, 1,  1, 25, 10, 1, 1, 1),
    (3, 'TwoSided',        24122, 153, 1,  1, 25, 10, 1, 3, 3),
    (7, 'Booklet',         29000, 158, 1,  1, 25, 10, 1, 3, 4),
    (4, 'Presentation',    24123, 152, 18, 3, 25, 10, 1, 4, 1),
    (5, 'Photo',           24124, 154, 13, 2, 5,  1,  2, 4, 1),
    (6, 'BorderlessPhoto', 24125, 155, 13, 2, 30, 30, 4, 4, 1),
    (9, 'FactoryDefaults', 24126, 157, 1,  3, 25, 10, 1, 3, 1);

-- RangeMax is the most shortcuts that the list holds, the user's own included.
INSERT INTO feature (id, name, text) VALUES (4143, 'Shortcuts', 24100);
UPDATE CAP_FEATURES_INFO SET RangeMax = 25 WHERE Featureid = 4143;
INSERT INTO option (feature, id, name, text) SELECT 4143, id, name, text FROM shortcut ORDER BY rowid;
UPDATE CAP_OPTIONS_INFO SET BitmapID = (SELECT bitmap FROM shortcut WHERE id = Optionid) WHERE Featureid = 4143;

INSERT INTO button VALUES
    (4229, 'ResetShortcut', 4143), (6008, 'SaveShortcutAs', 4143), (6009, 'DeleteShortcut', 4143),
    (6010, 'ShortcutNameAccept', 4143), (6011, 'ShortcutNameCancel', 4143);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 2 WHERE Featureid IN (4229, 6008, 6009, 6010);

INSERT INTO feature (id, name, class) VALUES (6007, 'ShortcutName', 4143);
INSERT INTO option (feature, id, name) VALUES (6007, 1, '');
UPDATE CAP_FEATURES_INFO SET OptionNameLenghtLimit = 80 WHERE Featureid = 6007;

-- The summary. The chosen shortcut links these to features of the printer, and shows them.
INSERT INTO feature (id, name, class)
SELECT 6398 + value, 'Link' || value, 4143 FROM json_each('[1, 2, 3, 4, 5, 6]');
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 0 WHERE Featureid BETWEEN 6399 AND 6404;

-- Whether the settings still are the shortcut's (1) or not (2). It travels with the document.
INSERT INTO switch (id, name, class) VALUES (4157, 'ShortcutModified', 4143);
-- Follows greyscale (4136), so that one link can offer colour beside the greyscale inks.
INSERT INTO feature (id, name, class) VALUES (4158, 'PrintInColor', 4143);
INSERT INTO option (feature, id, name, text) VALUES (4158, 1, 'Color', 29001), (4158, 2, 'Gray', 29002);

-- A link offers the options whose AuxID1 has a bit of its mask, and any other while that is current.
UPDATE CAP_OPTIONS_INFO SET AuxID1 = iif(Optionid IN (SELECT id FROM media WHERE photo), 2, 1) WHERE Featureid = 4116;
UPDATE CAP_OPTIONS_INFO
SET AuxID1 = ifnull((SELECT CASE kind WHEN 'office' THEN 1 WHEN 'photo' THEN 2 WHEN 'borderless' THEN 4 END
                     FROM paper WHERE id = Optionid), 0)
WHERE Featureid = 4114;
UPDATE CAP_OPTIONS_INFO SET AuxID1 = 1
WHERE Featureid IN (4115, 4118, 4125, 4137) OR (Featureid = 4130 AND Optionid != 1) OR (Featureid = 4158 AND Optionid = 1);

-- A row for each link of each shortcut. A link of two features numbers their options from 1: 6403 has the
-- three of two-sided printing and then the two booklets, 6404 colour and then the greyscale inks.
CREATE TABLE FDT4143 (
    PSOptionID INTEGER, PSName TEXT, CustomBitmapID INTEGER, FeatureID INTEGER, FeatureName TEXT, StringID INTEGER,
    SoftLinkState INTEGER, SoftLinkedFID1 INTEGER, SoftLinkedFID2 INTEGER, DefaultOptionID INTEGER, AuxIndex INTEGER,
    AuxBit INTEGER, HelpID INTEGER, DefaultNonUS INTEGER, DefaultJapanese INTEGER, MaxDPISupported INTEGER);
WITH link (shortcut, feature, first, second, mask, us, elsewhere) AS (
    SELECT id, 6399, 4116, 0, media, medium, medium FROM shortcut
    UNION ALL SELECT id, 6400, 4114, 0, papers, us_paper, paper FROM shortcut
    UNION ALL SELECT id, 6401, 4115, 0, 1, quality, quality FROM shortcut
    UNION ALL SELECT id, 6402, 4118, 0, 1, 1, 1 FROM shortcut
    UNION ALL SELECT id, 6403, 4125, 4130, 1, sides, sides FROM shortcut
    UNION ALL SELECT id, 6404, 4158, 4137, 1, 1, 1 FROM shortcut)
INSERT INTO FDT4143
SELECT id, name, bitmap, feature, 'Link' || (feature - 6398), 24110 + feature - 6399, 1, first, second, us, 1, mask, 0,
       elsewhere, elsewhere, 1
FROM link JOIN shortcut ON id = link.shortcut ORDER BY id, feature;
