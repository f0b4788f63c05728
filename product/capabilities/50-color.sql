-- Greyscale, colour management and the colour adjustments.

INSERT INTO switch (id, name, text, keyword) VALUES
    (4136, 'PrintColorAsGray', 21400, 'PageQKPrintInGrayscale'),
    (4222, 'TextAsBlack', 21404, 'PageQKTextAsBlack');

INSERT INTO feature (id, name, initial, text, keyword) VALUES
    (4122, 'PhotoFix', 2, 21410, 'PageQKPhotoFix'),
    (4137, 'PrintColorAsGrayOptions', 3, 21401, 'PageQKGrayscaleMode'),
    (4138, 'QKInputColorSpace', 1, 21420, 'QKInputColorSpace'),
    (4139, 'IcmIntent', 2, 21430, NULL),
    (4141, 'IcmMethod', 1, 21440, NULL),
    (4227, 'ColorProfile', 1, NULL, NULL),
    (4304, 'ProfileCatalogue', 1, NULL, NULL);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 2 WHERE Featureid = 4137;

INSERT INTO option (feature, id, name, text, keyword) VALUES
    (4122, 1, 'Off', 21001, 'QKOff'), (4122, 2, 'Basic', 21412, 'QKBasic'), (4122, 3, 'Full', 21413, 'QKFull'),
    (4137, 3, 'HighQuality', 21402, 'QKHighQuality'), (4137, 4, 'BlackOnly', 21403, 'QKBlackOnly'),
    (4138, 1, 'VARELUX', 21421, 'QKStandardRGB'), (4138, 2, 'WideGamut', 21422, 'QKWideGamutRGB'),
    (4138, 3, 'Application', 21423, 'QKApplicationManaged'), (4138, 4, 'MediaProfile', 21424, 'QKMediaProfile');

-- The ids are the DMICM_ and DMICMMETHOD_ numbers.
INSERT INTO option (feature, id, name, text) VALUES
    (4139, 1, 'Saturate', 21431), (4139, 2, 'Contrast', 21432),
    (4139, 3, 'Colorimetric', 21433), (4139, 4, 'AbsoluteColorimetric', 21434),
    (4141, 1, 'None', 21001), (4141, 2, 'System', 21442), (4141, 3, 'Driver', 21443);

-- The profile in use is option 1 of 4227: a copy from the catalogue, or the media's own.
INSERT INTO option (feature, id, name) VALUES
    (4227, 1, 'sRGB Color Space Profile.icm'),
    (4304, 1, 'sRGB Color Space Profile.icm'), (4304, 2, 'Adobe RGB (1998) D65 WP 2.2 Gamma.icc');
CREATE TABLE FDT4227 AS
SELECT id AS MediatypeIndex, iif(photo, 'orvo_photo.icc', 'orvo_plain.icc') AS ICCProfileName FROM media;

CREATE TABLE FDT4136 AS
SELECT OptionID, OptionID = 2 AS EKeyBool_VqIjUiGrayscaleEnabled, OptionID AS EKeyEnum_UiColorMode
FROM options WHERE feature = 4136;
CREATE TABLE FDT4137 AS
SELECT OptionID, OptionID - 2 AS EKeyEnum_VqIjUiGrayScaleMode FROM options WHERE feature = 4137;
CREATE TABLE FDT4138 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjPmPclColorSpace FROM options WHERE feature = 4138;
CREATE TABLE FDT4222 AS
SELECT OptionID, OptionID = 2 AS EKeyBool_UiPrintTextAsBlackEnabled FROM options WHERE feature = 4222;

INSERT INTO number (id, name, class, initial, lowest, highest, text) VALUES
    (4166, 'Brightness', 4166, 0, -50, 50, 21450),
    (4167, 'Saturation', 4166, 0, -50, 50, 21451),
    (4168, 'ColorTemperature', 4166, 0, -50, 50, 21452),
    (4169, 'Cyan', 4166, 0, -50, 50, 21453),
    (4170, 'Magenta', 4166, 0, -50, 50, 21454),
    (4171, 'Yellow', 4166, 0, -50, 50, 21455),
    (4172, 'Black', 4166, 0, -50, 50, 21456);

-- An adjustment reaches the render modules as it is.
CREATE TABLE ADJUSTMENT_STEPS (OptionID INTEGER PRIMARY KEY);
WITH RECURSIVE step (value) AS (VALUES (-50) UNION ALL SELECT value + 1 FROM step WHERE value < 50)
INSERT INTO ADJUSTMENT_STEPS SELECT value FROM step;
CREATE VIEW FDT4166 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiBrightness FROM ADJUSTMENT_STEPS;
CREATE VIEW FDT4167 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiSaturation FROM ADJUSTMENT_STEPS;
CREATE VIEW FDT4168 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiColorTone FROM ADJUSTMENT_STEPS;
CREATE VIEW FDT4169 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiCSlider FROM ADJUSTMENT_STEPS;
CREATE VIEW FDT4170 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiMSlider FROM ADJUSTMENT_STEPS;
CREATE VIEW FDT4171 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiYSlider FROM ADJUSTMENT_STEPS;
CREATE VIEW FDT4172 AS SELECT OptionID, OptionID AS EKeyEnum_VqIjUiKSlider FROM ADJUSTMENT_STEPS;
