-- The controls of the dialogs.

INSERT INTO button VALUES (6102, 'Accept', NULL), (6103, 'Cancel', NULL);

-- "Feature unavailable": the engine gives each line its text as option 1.
WITH RECURSIVE line (id) AS (SELECT 6530 UNION ALL SELECT id + 1 FROM line WHERE id < 6575)
INSERT INTO feature (id, name, class, text)
SELECT id, 'ConflictLine' || (id - 6530), 6057, CASE id WHEN 6531 THEN 25003 WHEN 6532 THEN 25004 END FROM line;

-- "Do not show this message again".
INSERT INTO switch (id, name, class) VALUES
    (6027, 'HideMarginsNotice', 4215),
    (6110, 'HideMaxDpiNotice', 4259),
    (6111, 'HidePhotoPaperNotice', 4259),
    (6112, 'HideBorderlessNotice', 4259);
INSERT INTO button VALUES
    (6028, 'CloseMarginsNotice', 4215),
    (6120, 'CloseMaxDpiNotice', NULL), (6121, 'ClosePhotoPaperNotice', NULL), (6122, 'CloseBorderlessNotice', NULL);
-- The shortcuts ask this feature's handler to show again the notices that its table lists.
INSERT INTO feature (id, name, class) VALUES (6334, 'Notices', 4259);
CREATE TABLE FDT6334 AS SELECT Featureid FROM CAP_FEATURES_INFO WHERE ClassId = 4259 AND FeatureName GLOB 'Hide*';

-- Advanced colour.
INSERT INTO button VALUES (6025, 'ColorSample', 4166);
UPDATE CAP_FEATURES_INFO SET Bitmapid = 109 WHERE Featureid = 6025;

-- Custom paper size. Option 1 of a field is what it shows, option 2 what it is reset to.
INSERT INTO feature (id, name, class) VALUES
    (6012, 'FormName', 4234), (6015, 'FormWidthRange', 4234), (6016, 'FormHeightRange', 4234),
    (6017, 'FormWidth', 4234), (6018, 'FormHeight', 4234), (6019, 'FormUnit', 4234);
INSERT INTO option (feature, id, name, text) VALUES
    (6012, 1, 'Custom', 1018), (6012, 2, 'Custom', 1018),
    (6015, 1, '(3.00 - 8.50)', NULL), (6016, 1, '(5.00 - 30.00)', NULL),
    (6017, 1, '8.50', NULL), (6017, 2, '8.50', NULL),
    (6018, 1, '11.00', NULL), (6018, 2, '11.00', NULL),
    (6019, 1, 'Inches', NULL), (6019, 2, 'Millimetres', NULL);
INSERT INTO switch (id, name, class) VALUES (6014, 'FormIsBorderless', 4234);
INSERT INTO button VALUES
    (6013, 'SaveForm', 4234), (6020, 'DeleteForm', 4234), (6021, 'ResetForm', 4234), (6022, 'SelectForm', 4234);
UPDATE CAP_FEATURES_INFO SET OptionNameLenghtLimit = 31 WHERE Featureid = 6012;
UPDATE CAP_FEATURES_INFO SET OptionNameLenghtLimit = 7 WHERE Featureid IN (6017, 6018);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 2 WHERE Featureid IN (6013, 6022);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 0 WHERE Featureid = 6020;

-- The trees of all paper sizes and types. A tree leaves its selection in 6418 or 6419.
INSERT INTO number (id, name, class, initial, lowest, highest) VALUES
    (6418, 'PaperTree', 4233, 0, -1, 32767), (6419, 'MediaTree', 4261, 0, -1, 32767);
INSERT INTO button VALUES
    (6067, 'PaperTreeAccept', 4233), (6068, 'PaperTreeCancel', 4233),
    (6070, 'MediaTreeAccept', 4261), (6071, 'MediaTreeCancel', 4261);
INSERT INTO feature (id, name, class) VALUES (6065, 'PaperGroup', 6057);
INSERT INTO option (feature, id, name) VALUES (6065, 1, 'Metric'), (6065, 2, 'English');
UPDATE CAP_FEATURES_INFO SET DefaultOption = 2 WHERE Featureid = 6065;

-- The sliders.
INSERT INTO button VALUES
    (6339, 'InkVolumeAccept', 4263), (6340, 'InkVolumeCancel', 4263),
    (6341, 'OversprayAccept', 4263), (6342, 'OversprayCancel', 4263),
    (6375, 'DryTimeAccept', 4263), (6376, 'DryTimeCancel', 4263);

-- Poster tiles. A tile that is on is printed.
INSERT INTO button VALUES
    (6345, 'TilesAccept', 4243), (6346, 'TilesCancel', 4243),
    (6347, 'SelectAllTiles', 4243), (6348, 'RemoveAllTiles', 4243), (6349, 'ShowTiles', 4243);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 2 WHERE Featureid = 6349;
WITH RECURSIVE tile (number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM tile WHERE number < 25)
INSERT INTO switch (id, name, class, initial) SELECT 6349 + number, 'Tile' || number, 4243, 2 FROM tile;
INSERT INTO feature (id, name, class) VALUES (6078, 'TileCount', 4243);
INSERT INTO option (feature, id, name) VALUES (6078, 1, '0');
