-- Media, print qualities and the print mode of each pair.

CREATE TEMP TABLE media (id INTEGER, name TEXT, keyword TEXT, pcl INTEGER, photo INTEGER, least_dpi INTEGER);
INSERT INTO media VALUES
    (1,  'PLAIN',                    'Plain',              0, 0, 300),
    (5,  'OTHER_INKJET_PAPERS',      'HighResolution',     2, 0, 300),
    (18, 'OTHER_BROCHURE_PAPERS',    'QKBrochure',         2, 0, 600),
    (13, 'OTHER_PHOTO_PAPER',        'PhotographicGlossy', 3, 1, 600),
    (79, 'CARD_STOCK',               'CardStock',          1, 0, 300),
    (14, 'OTHER_TRANSPARENCY_FILMS', 'Transparency',       4, 0, 600);

-- `resolution` is an option of 4123.
CREATE TEMP TABLE quality (id INTEGER, name TEXT, keyword TEXT, pcl INTEGER, resolution INTEGER, dpi INTEGER,
                           levels INTEGER);
INSERT INTO quality VALUES
    (1, 'FastDraft', 'Draft',        -1, 1, 300,  2),
    (3, 'Normal',    'Normal',       0,  2, 600,  2),
    (4, 'Best',      'High',         1,  2, 600,  4),
    (5, '4800x1200', 'Photographic', 2,  3, 1200, 4);

INSERT INTO feature (id, name, class, initial, text, keyword) VALUES
    (4115, 'PrintQuality', 4115, 3, 21200, 'PageOutputQuality'),
    (4116, 'MediaType', 4261, 1, 21201, 'PageMediaType'),
    (4123, 'Resolution', 4123, 2, 21202, 'PageResolution'),
    (4307, 'BaseMedia', 4261, 1, NULL, NULL);
INSERT INTO option (feature, id, name, text, keyword) SELECT 4115, id, name, 21210 + id, keyword FROM quality;
INSERT INTO option (feature, id, name, text, keyword) SELECT 4116, id, name, 22300 + id, keyword FROM media;
INSERT INTO option (feature, id, name, text) SELECT 4307, id, name, 22300 + id FROM media;
INSERT INTO option (feature, id, name, text, keyword, value)
SELECT DISTINCT 4123, resolution, dpi || 'dpi', 21220 + resolution, 'QK_' || dpi || 'dpi', dpi FROM quality;

-- While it is off, quality 5 is not offered.
INSERT INTO switch (id, name, initial, text) VALUES (4298, 'QKMaxDpi', 2, 21203);

CREATE TABLE FDT4116 AS SELECT
    media.id AS OrvoUIMediaTypeID,
    quality.id AS OrvoUIPrintQualityID,
    -- 1 where the mode depends on the cartridges, with a row for each set of them.
    CAST(0 AS INTEGER) AS SarnelPrintMode,
    CAST(2 AS INTEGER) AS EKeyEnum_VqIjDsPenSet,
    media.pcl AS EKeyDword_VqIjPmPclMediaIndex,
    0 AS EKeyDword_VqIjPmPclMediaSubIndex,
    quality.pcl AS EKeyEnum_VqIjPmPclPrintQuality,
    max(dpi, least_dpi) AS EKeyDword_PmReportedHorzDpi,
    max(dpi, least_dpi) AS EKeyDword_PmReportedVertDpi,
    max(dpi, 600) AS EKeyDword_VqIjPmBlackHorzResolution,
    max(dpi, 600) AS EKeyDword_VqIjPmBlackVertResolution,
    max(dpi, least_dpi) AS EKeyDword_VqIjPmColorHorzResolution,
    max(dpi, least_dpi) AS EKeyDword_VqIjPmColorVertResolution,
    NOT photo AS EKeyBool_VqIjPmSeparateBlackSurfaceEnabled,
    NOT photo AS EKeyBool_VqIjPmBlackExtractEnabled,
    0 AS EKeyBool_VqIjPmKFortificationEnabled,
    0 AS EKeyBool_VqIjPmReducedKChannelEnabled,
    0 AS EKeyDword_VqIjPmReducedKChannelMaxLineWidth,
    0 AS EKeyDword_VqIjPmReducedKChannelMaxFontSize,
    0 AS EKeyDword_VqIjPmQkaFilteringSlope,
    0 AS EKeyDword_VqIjPmQkaFilteringIntercept,
    media.pcl AS EKeyEnum_VqIjPmRmMediaType,
    levels AS EKeyDword_VqIjPmHtBlackLevels,
    levels AS EKeyDword_VqIjPmHtColorLevels,
    4 AS EKeyDword_VqIjPmHtColorCount,
    media.pcl AS EKeyEnum_VqIjPmHtMediaType,
    quality.id AS EKeyEnum_VqIjPmHtPrintQuality,
    quality.pcl + 1 AS EKeyEnum_VqIjUiPrintQualityGroup,
    1 AS EKeyEnum_VqIjPmHtProductId,
    0 AS EKeyBool_VqIjPmSpeedMechCapablePrintMode,
    0 AS EKeyBool_VqIjPmPageExtentEnabled,
    photo AS EKeyBool_VqIjPmPhotoMediaSelected,
    0 AS EKeyBool_VqIjPmHagakiMediaType,
    0 AS EKeyDword_VqIjPmTolvaProductVariant
FROM media, quality;
CREATE INDEX PrintModes ON FDT4116 (OrvoUIMediaTypeID, OrvoUIPrintQualityID);

-- The qualities that print at each resolution, on some media at least.
CREATE TABLE FDT4123 (ResolutionOptionID INTEGER, PrintQualityOptionID INTEGER);
INSERT INTO FDT4123 SELECT DISTINCT Optionid, OrvoUIPrintQualityID
FROM FDT4116 JOIN CAP_OPTIONS_INFO ON Featureid = 4123 AND OptionIndex = EKeyDword_PmReportedHorzDpi ORDER BY 1, 2;

-- A paper that the user added prints as the media that its category names.
CREATE TABLE FDT4307 AS SELECT id AS OptionID, name AS BaseMediaName FROM media;

INSERT INTO number (id, name, class, initial, lowest, highest, text) VALUES
    (4300, 'InkDryTime', 4263, 0, 0, 4, 21230),
    (4302, 'InkVolumeOptions', 4263, 0, -2, 2, 21231);
CREATE TABLE FDT4300 (OptionID INTEGER, EKeyEnum_VqIjUiInkDryTimeSlider INTEGER);
INSERT INTO FDT4300 VALUES (0, 0), (1, 1), (2, 2), (3, 3), (4, 4);
CREATE TABLE FDT4302 (OptionID INTEGER, EKeyEnum_VqIjUiInkVolumeSlider INTEGER);
INSERT INTO FDT4302 VALUES (-2, -2), (-1, -1), (0, 0), (1, 1), (2, 2);
