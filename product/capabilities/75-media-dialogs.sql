-- The tree of all paper types, and the choices that open the sliders.

INSERT INTO option (feature, id, name, text) VALUES (4116, 254, 'More', 26500);

-- Rows come in the order of the tree. The user's own papers follow as a further group.
CREATE TEMP VIEW media_row (id, text, level) AS SELECT 0, 0, 0;
CREATE TEMP TRIGGER add_media_row INSTEAD OF INSERT ON media_row BEGIN
    INSERT INTO CAP_TREEVIEW_INFO (FeatureID, OptionID, OptionIndex, StringID, SupportOption, LevelID)
    VALUES (4116, new.id, new.id, ifnull(new.text, 22300 + new.id), iif(new.level = 3, 1, 2), new.level);
END;
INSERT INTO media_row VALUES
    (901, 26501, 1),
    (902, 26502, 2), (1, NULL, 3), (5, NULL, 3),
    (903, 26503, 2), (13, NULL, 3), (18, NULL, 3),
    (904, 26504, 2), (79, NULL, 3), (14, NULL, 3);

-- With option 1 the list of media offers the utility that adds papers, when that is installed.
INSERT INTO feature (id, name, class) VALUES (4306, 'MediaAddition', 4261);
INSERT INTO option (feature, id, name) VALUES (4306, 1, 'Allowed'), (4306, 2, 'NotAllowed');

INSERT INTO feature (id, name, class, text) VALUES
    (4216, 'OversprayChoice', 4263, 21103), (4217, 'InkVolume', 4263, 21231), (4296, 'DryTimeChoice', 4263, 21230);
INSERT INTO option (feature, id, name, text)
SELECT value, 1, 'Default', 26510 FROM json_each('[4216, 4217, 4296]')
UNION ALL SELECT value, 2, 'Adjusted', 26511 FROM json_each('[4216, 4217, 4296]');
-- For a layout that has room for buttons to the sliders.
INSERT INTO button VALUES (6336, 'ShowOverspray', 4263), (6337, 'ShowInkVolume', 4263), (6338, 'ShowDryTime', 4263);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 1 WHERE Featureid IN (6336, 6337, 6338);
