-- The printing shortcuts and the controls of their page.

-- The handler knows 3 as the one that needs the spooler and 9 as the factory defaults. The pictures
-- are in rc/pictures.py.
CREATE TEMP TABLE shortcut (id INTEGER, name TEXT, text INTEGER, bitmap INTEGER);
INSERT INTO shortcut VALUES
    (1, 'Everyday',        24120, 150),
    (2, 'Fast',            24121, 151),
    (3, 'TwoSided',        24122, 153),
    (4, 'Presentation',    24123, 152),
    (5, 'Photo',           24124, 154),
    (6, 'BorderlessPhoto', 24125, 155),
    (9, 'FactoryDefaults', 24126, 157);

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
