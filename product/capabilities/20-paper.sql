-- Paper sizes, their margins, orientation and the trays.

-- Sizes are in inches. `devmode` is the DMPAPER_ number, or one of our own above 256; `pcl` is the
-- printer's number. Administrators' settings name papers by these ids and names, so they stay as they are.
CREATE TEMP TABLE paper (id INTEGER, name TEXT, kind TEXT, width REAL, height REAL, devmode INTEGER, pcl INTEGER,
                         keyword TEXT);
INSERT INTO paper VALUES
    (25, 'LETTER_8_5_X_11_IN',        'office',     8.5,        11,         1,   2,  'NorthAmericaLetter'),
    (24, 'LEGAL_8_5_X_14_IN',         'office',     8.5,        14,         5,   3,  'NorthAmericaLegal'),
    (20, 'EXECUTIVE_7_25_X_10_5_IN',  'office',     7.25,       10.5,       7,   1,  'NorthAmericaExecutive'),
    (78, 'STATEMENT_5_5_X_8_5_IN',    'office',     5.5,        8.5,        6,   15, 'NorthAmericaStatement'),
    (10, 'A4_210_297_MM',             'office',     210 / 25.4, 297 / 25.4, 9,   26, 'ISOA4'),
    (11, 'A5_148_X_210_MM',           'office',     148 / 25.4, 210 / 25.4, 11,  25, 'ISOA5'),
    (68, 'B5_JIS_182_X_257_MM',       'office',     182 / 25.4, 257 / 25.4, 13,  45, 'JISB5'),
    (12, 'A6_105_X_148_MM',           'card',       105 / 25.4, 148 / 25.4, 70,  24, 'ISOA6'),
    (53, 'HAGAKI_100_X_148_MM',       'card',       100 / 25.4, 148 / 25.4, 43,  71, 'JapanHagakiPostcard'),
    (5,  '4_X_6_IN',                  'photo',      4,          6,          257, 74, 'NorthAmerica4x6'),
    (8,  '5_X_7_IN',                  'photo',      5,          7,          258, 122, 'NorthAmerica5x7'),
    (9,  '8_X_10_IN',                 'photo',      8,          10,         259, 75, 'NorthAmerica8x10'),
    (1,  '10_X_15_CM',                'photo',      100 / 25.4, 150 / 25.4, 260, 74, 'QKPhoto10x15cm'),
    (30, 'BORDERLESS_4_X_6_IN',       'borderless', 4,          6,          261, 74, 'QKBorderless4x6'),
    (31, 'BORDERLESS_5_X_7_IN',       'borderless', 5,          7,          262, 122, 'QKBorderless5x7'),
    (41, 'BORDERLESS_8_5_X_11_IN',    'borderless', 8.5,        11,         263, 2,  'QKBorderlessLetter'),
    (69, 'BORDERLESS_A4_210_X_297_MM', 'borderless', 210 / 25.4, 297 / 25.4, 264, 26, 'QKBorderlessA4'),
    (16, 'ENV_10_4_1_X_9_5_IN',       'envelope',   4.125,      9.5,        20,  81, 'NorthAmericaNumber10Envelope'),
    (19, 'ENV_DL_110_X_220_MM',       'envelope',   110 / 25.4, 220 / 25.4, 27,  90, 'ISODLEnvelope'),
    (73, 'ENV_C5_162_X_229_MM',       'envelope',   162 / 25.4, 229 / 25.4, 28,  91, 'ISOC5Envelope');

-- A paper's value is 256 and its place above; the handler lists the values from 256 to 900.
INSERT INTO feature (id, name, class, initial, text, keyword)
VALUES (4114, 'PaperSize', 4233, 25, 21100, 'PageMediaSize');
UPDATE CAP_FEATURES_INFO SET DefaultNonUS = 10, DefaultJapanese = 10 WHERE Featureid = 4114;
INSERT INTO option (feature, id, name, text, keyword, value)
SELECT 4114, id, name, 22000 + id, keyword, 256 + rowid FROM paper ORDER BY rowid;
-- Opens the editor of the user's own sizes.
INSERT INTO option (feature, id, name, text, keyword) VALUES (4114, 26, 'CUSTOM', 22026, 'CustomMediaSize');

-- One row for each paper, with and without the duplex unit's margins, in each orientation, with and
-- without minimised margins (MM). The rows of option 26 give the user's own sizes their margins.
CREATE TABLE FDT4114 (
    OptionID INTEGER, Duplex INTEGER, Orientation INTEGER, MM INTEGER,
    PaperName TEXT, PaperIndex INTEGER, ReportedIndex INTEGER, EKeyDword_VqIjPmPclPaperSizeIndex INTEGER,
    DimX INTEGER, DimY INTEGER,  -- in 1/1200 inch
    EKeyFloat_PmPaperWidthInches REAL, EKeyFloat_PmPaperHeightInches REAL,
    EKeyFloat_PmPaperTopMarginInches REAL, EKeyFloat_PmPaperBottomMarginInches REAL,
    EKeyFloat_PmPaperLeftMarginInches REAL, EKeyFloat_PmPaperRightMarginInches REAL,
    EKeyFloat_VqIjPmTopOverspray REAL, EKeyFloat_VqIjPmBottomOverspray REAL,
    EKeyFloat_VqIjPmLeftOverspray REAL, EKeyFloat_VqIjPmRightOverspray REAL,
    CustomSize INTEGER, Borderless INTEGER, EKeyBool_UiEnvelopeSelected INTEGER,
    EKeyBool_UiMediaWidthSensorSupported INTEGER, EKeyEnum_VqIjDefaultInputBinForPaperSize INTEGER,
    EKeyBool_VqIjPmBannerEnabled INTEGER, EKeyBool_VqIjUiBorderlessHagakiSelected INTEGER,
    EKeyBool_VqIjUiCDDVDPaperSizeSelected INTEGER);
CREATE INDEX PapersByOption ON FDT4114 (OptionID);
CREATE INDEX PapersByIndex ON FDT4114 (PaperIndex);

WITH
    size (id, name, kind, width, height, value, devmode, pcl) AS (
        SELECT id, name, kind, width, height, 256 + rowid, devmode, pcl FROM paper
        UNION ALL VALUES (26, 'CUSTOM', 'office', 8.5, 11, 26, 256, 101),
                         (26, 'CUSTOM', 'borderless', 8.5, 11, 26, 256, 101),
                         (0, 'CustomMin', 'office', 3, 5, 1, 256, 101),
                         (0, 'CustomMax', 'office', 8.5, 30, 2, 256, 101)),
    margins (kind, top, bottom, side, least_bottom, duplex_edge, overspray) AS (VALUES
        ('office',     0.125, 0.5,   0.25,  0.125, 0.5, 0),
        ('card',       0.125, 0.5,   0.125, 0.125, 0.5, 0),
        ('photo',      0.125, 0.125, 0.125, 0.125, 0,   0),
        ('envelope',   0.125, 0.65,  0.125, 0.65,  0,   0),
        ('borderless', 0,     0,     0,     0,     0,   0.08)),
    flag (value) AS (VALUES (0), (1))
INSERT INTO FDT4114
SELECT id, duplex.value, landscape.value + 1, minimised.value,
       name, size.value, devmode, pcl, round(width * 1200), round(height * 1200), round(width, 4), round(height, 4),
       max(top, duplex.value * duplex_edge),
       max(iif(minimised.value, least_bottom, bottom), duplex.value * duplex_edge), side, side,
       overspray, overspray, overspray, overspray,
       size.value < 256, kind = 'borderless', kind = 'envelope', kind = 'office', 1, 0, 0, 0
FROM size JOIN margins USING (kind), flag duplex, flag landscape, flag minimised
ORDER BY size.value, kind = 'borderless', 2, 3, 4;

-- The measures of the user's own size, which the paper handler writes as the text of option 1.
INSERT INTO feature (id, name, class) VALUES
    (4146, 'LeftMargin', 4233), (4147, 'TopMargin', 4233), (4148, 'RightMargin', 4233), (4149, 'BottomMargin', 4233),
    (4150, 'PaperWidth', 4233), (4151, 'PaperHeight', 4233),
    (4180, 'TopOverspray', 4233), (4181, 'BottomOverspray', 4233),
    (4182, 'LeftOverspray', 4233), (4183, 'RightOverspray', 4233);
INSERT INTO option (feature, id, name) VALUES
    (4146, 1, '0.25'), (4147, 1, '0.125'), (4148, 1, '0.25'), (4149, 1, '0.5'), (4150, 1, '8.5'), (4151, 1, '11'),
    (4180, 1, '0'), (4181, 1, '0'), (4182, 1, '0'), (4183, 1, '0');

-- The current size as a text, in inches or in millimetres.
INSERT INTO feature (id, name, class) VALUES (4211, 'PaperSizeText', 4258);
UPDATE CAP_FEATURES_INFO SET DefaultNonUS = 2, DefaultJapanese = 2 WHERE Featureid = 4211;
INSERT INTO option (feature, id, name) VALUES (4211, 1, 'Inches'), (4211, 2, 'Millimetres');

INSERT INTO switch (id, name, text, keyword) VALUES
    (4119, 'BorderlessPaperSize', 21101, 'PageQKBorderless'),
    (4215, 'MinimizeMargins', 21102, 'PageQKMinimizeMargins');
CREATE TABLE FDT4215 AS
SELECT OptionID, OptionID = 2 AS EKeyBool_VqIjUiMinimizeMarginsEnabled FROM options WHERE feature = 4215;

-- How far a borderless print runs over the edges, in percent of the paper's overspray.
INSERT INTO number (id, name, class, initial, lowest, highest, text) VALUES (4301, 'Overspray', 4263, 0, -2, 2, 21103);
CREATE TABLE FDT4301 (OptionID INTEGER, EKeyEnum_VqIjUiOverspraySlider INTEGER);
INSERT INTO FDT4301 VALUES (-2, 0), (-1, 50), (0, 100), (1, 125), (2, 150);

INSERT INTO feature (id, name, text, keyword) VALUES (4118, 'Orientation', 21110, 'PageOrientation');
INSERT INTO option (feature, id, name, text, keyword) VALUES
    (4118, 1, 'PORTRAIT', 21111, 'Portrait'), (4118, 2, 'LANDSCAPE_CC90', 21112, 'Landscape');
CREATE TABLE FDT4118 (OptionID INTEGER, EKeyEnum_UiOrientation INTEGER, EKeyEnum_UiLandscapeAngle INTEGER);
INSERT INTO FDT4118 VALUES (1, 1, 1), (2, 2, 1);

INSERT INTO feature (id, name, text, keyword) VALUES (4117, 'InputBin', 21120, 'JobInputBin');
INSERT INTO option (feature, id, name, text, keyword) VALUES
    (4117, 1, 'AutomaticallySelect', 21121, 'AutoSelect'),
    (4117, 2, 'Tray1', 21122, 'QKTray1'),
    (4117, 9, 'Tray2', 21123, 'QKTray2');
-- The printer's numbers of the trays; 7 lets it choose.
CREATE TABLE FDT4117 (OptionID INTEGER, EKeyEnum_VqIjUiInputBin INTEGER);
INSERT INTO FDT4117 VALUES (1, 7), (2, 1), (9, 4);

-- "More..." opens the tree of all papers, which shows the metric (1) or the English (2) ones.
INSERT INTO option (feature, id, name, text) VALUES (4114, 254, 'MORE', 26000);
UPDATE CAP_FEATURES_INFO SET Discriminator = 2, NonUSDiscriminator = 1 WHERE Featureid = 4114;
-- The layout picture draws the papers of group 6 as envelopes.
WITH heading (id, kind, text) AS (VALUES
    (901, 'office', 26001), (902, 'photo', 26002), (903, 'borderless', 26003), (904, 'card', 26004),
    (905, 'envelope', 26005))
INSERT INTO CAP_TREEVIEW_INFO (FeatureID, OptionID, OptionIndex, OptionName, StringID, SupportOption, LevelID,
                               Discriminator, GroupID)
SELECT 4114, id, value, name, text, iif(level = 1, 2, 1), level, units, iif(branch = 905, 6, branch) FROM (
    SELECT id, id AS value, kind AS name, text, 1 AS level, iif(kind = 'card', 1, 0) AS units, id AS branch FROM heading
    UNION ALL
    SELECT paper.id, 256 + paper.rowid, name, 22000 + paper.id, 2, iif(name GLOB '*_IN', 2, 1), heading.id
    FROM paper JOIN heading USING (kind))
ORDER BY branch, level, value;
