-- How pages are put on sheets. The handlers know these options by their ids and their order.

INSERT INTO feature (id, name, class, text, keyword) VALUES
    (4120, 'FitToOtherSizeChoice', 4120, 21300, 'PageScaling'),
    (4121, 'TargetSizeChoice', 4120, 21304, NULL),
    (4125, 'Duplex', 4125, 21310, 'JobQKTwoSidedPrinting'),
    (4126, 'DuplexEdge', 4126, 21314, 'JobQKDuplexEdge'),
    (4128, 'NupChoice', 4128, 21320, 'DocumentNUp'),
    (4129, 'NUpPageOrderChoice', 4128, 21330, 'PresentationDirection'),
    (4130, 'BookletPrintingChoice', 4130, 21340, 'DocumentBinding'),
    (4219, 'Poster', 4219, 21350, 'PagePoster'),
    (4226, 'Advanced_PageOrder', 4226, 21360, 'JobPageOrder');

INSERT INTO option (feature, id, name, text, keyword) VALUES
    (4120, 1, 'PrintActualSize', 21301, 'None'),
    (4120, 2, 'FitToOtherSize', 21302, 'QKPrintDocumentOn'),
    (4120, 3, 'Percent', 21303, 'CustomSquare'),
    (4126, 1, 'LongEdge', 21315, 'QKLongEdge'),
    (4126, 2, 'ShortEdge', 21316, 'QKShortEdge'),
    (4128, 1, 'OneUp', 21321, 'PagesPerSheet'),
    (4128, 2, 'TwoUp', 21322, 'PagesPerSheet'),
    (4128, 3, 'FourUp', 21323, 'PagesPerSheet'),
    (4128, 4, 'SixUp', 21324, 'PagesPerSheet'),
    (4128, 5, 'NineUp', 21325, 'PagesPerSheet'),
    (4128, 6, 'SixteenUp', 21326, 'PagesPerSheet'),
    (4129, 1, 'RightThenDown', 21331, 'RightBottom'),
    (4129, 2, 'DownThenRight', 21332, 'BottomRight'),
    (4129, 3, 'LeftThenDown', 21333, 'LeftBottom'),
    (4129, 4, 'DownThenLeft', 21334, 'BottomLeft'),
    (4130, 1, 'OFF', 21001, '0'),
    (4130, 2, 'LeftEdge', 21342, 'QKLeftEdgeBindingLayout'),
    (4130, 3, 'RightEdge', 21343, 'QKRightEdgeBindingLayout'),
    (4219, 1, 'Off', 21001, 'SheetsPerPage'),
    (4219, 2, '2x2', 21352, 'SheetsPerPage'),
    (4219, 3, '3x3', 21353, 'SheetsPerPage'),
    (4219, 4, '4x4', 21354, 'SheetsPerPage'),
    (4219, 5, '5x5', 21355, 'SheetsPerPage'),
    (4226, 1, 'FrontToBack', 21361, 'Standard'),
    (4226, 2, 'BackToFront', 21362, 'Reverse');

-- A program's dmDuplex is looked up among the values, from the last row: the long edge gets the duplex
-- unit. The short edge is no value here; it sets 4126, and a rule does the rest.
INSERT INTO option (feature, id, name, text, keyword, value) VALUES
    (4125, 1, 'FALSE', 21311, 'QKNone', 1),
    (4125, 2, 'MANUAL', 21312, 'QKManual', 2),
    (4125, 3, 'AUTOMATIC', 21313, 'QKAutomatic', 2);

-- A document can be fitted to any paper.
INSERT INTO option (feature, id, name, text, value)
SELECT 4121, Optionid, OptionName, StringID, OptionIndex FROM CAP_OPTIONS_INFO
WHERE Featureid = 4114 AND OptionIndex >= 256 ORDER BY rowid;
UPDATE CAP_FEATURES_INFO SET (DefaultOption, DefaultNonUS, DefaultJapanese) =
    (SELECT DefaultOption, DefaultNonUS, DefaultJapanese FROM CAP_FEATURES_INFO WHERE Featureid = 4114)
WHERE Featureid = 4121;

INSERT INTO switch (id, name, class, initial, text, keyword) VALUES
    (4124, 'PrintPreview', 4124, 1, 21370, 'JobQKPrintPreview'),
    (4127, 'Preserve_Layout', 4127, 1, 21317, 'JobQKPreserveLayout'),
    (4131, 'ScaleToFit', 4189, 2, 21305, NULL),
    (4218, 'QKMirrorPrint', 4218, 1, 21371, 'PageQKMirrorPrint'),
    (4236, 'Collate', 4236, 2, 21372, NULL);

INSERT INTO number (id, name, class, initial, lowest, highest, text) VALUES
    (4142, 'ScalePercent', 4120, 100, 25, 400, 21306),
    (4235, 'Copies', 4235, 1, 1, 999, 21373),
    (4303, 'PosterTiles', 4243, 0x1FFFFFF, 0, 0x1FFFFFF, 21356);  -- a bit for each tile that is printed

-- These wait for the choice that they belong to.
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 2 WHERE Featureid IN (4121, 4126, 4127, 4129, 4131, 4142);

-- What each option means to the print processor.
CREATE TABLE FDT4120 AS SELECT OptionID, OptionID = 2 AS EKeyBool_UiFitToPaper FROM options WHERE feature = 4120;
CREATE TABLE FDT4121 AS SELECT id AS OptionID, devmode AS EKeyDword_UiDestPaperSizeIndex FROM paper;
CREATE TABLE FDT4124 AS
SELECT OptionID, OptionID = 2 AS EKeyBool_VqIjUiPrintPreviewEnabled FROM options WHERE feature = 4124;
CREATE TABLE FDT4125 AS SELECT OptionID, OptionID AS EKeyDword_UiManualDuplexEnabled FROM options WHERE feature = 4125;
CREATE TABLE FDT4126 AS SELECT OptionID, OptionID AS EKeyEnum_UiDuplexMode FROM options WHERE feature = 4126;
-- 1 shrinks the page into the duplex unit's margins; 2 reports those margins to the program.
CREATE TABLE FDT4127 AS
SELECT OptionID, iif(OptionID = 2, 1, 2) AS EKeyEnum_UiDuplexScalingOptions FROM options WHERE feature = 4127;
CREATE TABLE FDT4128 AS SELECT OptionID, OptionID - 1 AS EKeyEnum_UiNUpMode FROM options WHERE feature = 4128;
CREATE TABLE FDT4129 AS SELECT OptionID, OptionID - 1 AS EKeyEnum_UiNUpPageOrder FROM options WHERE feature = 4129;
CREATE TABLE FDT4130 AS SELECT OptionID, OptionID - 1 AS EKeyEnum_UiBookletMode FROM options WHERE feature = 4130;
CREATE TABLE FDT4131 AS SELECT OptionID, OptionID = 2 AS EKeyBool_UiScaleToFit FROM options WHERE feature = 4131;
CREATE TABLE FDT4218 AS
SELECT OptionID, OptionID = 2 AS EKeyBool_UiMirrorPrintEnabled FROM options WHERE feature = 4218;
