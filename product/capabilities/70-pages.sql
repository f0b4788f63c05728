-- What the property pages need beside the printer's own features: every control is bound to a feature.

-- A push button. Pressing it chooses option 1, which runs its handler's command and its rules.
CREATE TEMP VIEW button (id, name, class) AS SELECT 0, 0, 0;
CREATE TEMP TRIGGER add_button INSTEAD OF INSERT ON button BEGIN
    INSERT INTO feature (id, name, class) VALUES (new.id, new.name, ifnull(new.class, 6057));
    INSERT INTO option (feature, id, name) VALUES (new.id, 1, 'Pressed');
END;

-- Labels and pictures. A label shows its feature's option when there is one, so these have none.
INSERT INTO feature (id, name, class) VALUES (6057, 'Caption', 6057), (6101, 'Unused', 6057);
UPDATE CAP_FEATURES_INFO SET DefaultDisplayState = 0 WHERE Featureid = 6101;

INSERT INTO button VALUES
    (6002, 'LayoutPreview', 4132),
    (6005, 'PrinterServices', 4135),
    (6104, 'ShortcutsHelp', NULL),
    (6105, 'FeaturesHelp', NULL),
    (6106, 'ColorHelp', NULL),
    (6108, 'ShowResolution', NULL),
    (6109, 'ShowAdvancedColor', NULL);

-- The options are the pages' window ids, mirrored ones included; the value is the page's place.
INSERT INTO feature (id, name, initial) VALUES (4297, 'LastActivePage', 107);
INSERT INTO option (feature, id, name, value) VALUES
    (4297, 107, 'Shortcuts', 0), (4297, 167, 'ShortcutsMirrored', 0),
    (4297, 101, 'Features', 1), (4297, 174, 'FeaturesMirrored', 1),
    (4297, 103, 'Color', 2), (4297, 168, 'ColorMirrored', 2),
    (4297, 196, 'Advanced', 3), (4297, 197, 'AdvancedMirrored', 3);

-- Lights the Apply button.
INSERT INTO switch (id, name) VALUES (6079, 'SettingsChanged');

-- A tree page can only offer a list.
DELETE FROM CAP_OPTIONS_INFO WHERE Featureid = 4142;
INSERT INTO option (feature, id, name)
SELECT 4142, value, value || '%' FROM json_each('[25, 50, 75, 90, 100, 110, 125, 150, 200, 300, 400]');

-- The handler writes the lines of the About page as their options.
INSERT INTO feature (id, name, class) VALUES
    (6054, 'DriverVersion', 4231), (6055, 'DriverFiles', 4231), (6056, 'ConfigurationStatus', 4231);

-- On while the layout features are hidden, as they are for direct printing.
INSERT INTO switch (id, name, class) VALUES (6053, 'LayoutHidden', 4237);
