-- What the driver asks the device, and what it lets a site decide.

-- EAC allows the serial-number job on a USB port, DS the questions of oids.xml on a network port.
CREATE TABLE UI_BIDI_INFO (EAC INTEGER, DS INTEGER);
INSERT INTO UI_BIDI_INFO VALUES (1, 1);

-- Its default tells print tickets the state of the calibration.
INSERT INTO feature (id, name, class) SELECT 4308, 'Calibration', 4262
WHERE 4308 NOT IN (SELECT Featureid FROM CAP_FEATURES_INFO);
INSERT INTO option (feature, id, name) SELECT 4308, value, value FROM json_each('[0, 1]')
WHERE 4308 NOT IN (SELECT Featureid FROM CAP_OPTIONS_INFO);

-- The device says whether it has a duplex unit, and what the default of the calibration is.
UPDATE CAP_FEATURES_INFO SET BiDiUpdate = 1 WHERE Featureid IN (4221, 4308);

-- Counts by being there: installation applies the site's configuration file, if the INI names one.
INSERT INTO feature (id, name) VALUES (4312, 'AutoConfiguration');
INSERT INTO option (feature, id, name) VALUES (4312, 1, 'Supported');
