-- The buttons that open dialogs.

-- Shows a window of the layout when the user chooses the option; with `beside`, only while that
-- feature has `beside_option`.
CREATE TEMP VIEW opens (feature, option, window, beside, beside_option) AS SELECT 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_opens INSTEAD OF INSERT ON opens BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) SELECT new.beside, '=', new.beside_option WHERE new.beside;
    INSERT INTO condition (feature, test, option) VALUES (new.feature, '=', new.option);
    INSERT INTO action (does, feature, data1, data3) VALUES ('message', new.feature, new.window, 'Popup');
END;

INSERT INTO opens (feature, option, window) VALUES
    (6108, 1, 124),  -- resolution
    (6109, 1, 104),  -- advanced colour
    (6008, 1, 149);  -- the name of a new shortcut

-- Each poster size (4219) has its own grid of tiles.
INSERT INTO opens VALUES (6349, 1, 204, 4219, 2), (6349, 1, 206, 4219, 3), (6349, 1, 208, 4219, 4), (6349, 1, 210, 4219, 5);
INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    (4219, 'in', '1', 'grey', 6349, NULL),
    (4219, 'not in', '1', 'enable', 6349, NULL);
