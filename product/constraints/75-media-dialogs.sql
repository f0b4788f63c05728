-- The tree of all paper types, and the sliders for overspray (4216), ink volume (4217) and dry time (4296).

INSERT INTO opens (feature, option, window) VALUES (4116, 254, 193);

-- Naming the feature in data2 keeps the dialog shut when the choice is restored and not made.
CREATE TEMP VIEW adjusts (feature, window) AS SELECT 0, 0;
CREATE TEMP TRIGGER add_adjusts INSTEAD OF INSERT ON adjusts BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) VALUES (new.feature, '=', 2);
    INSERT INTO action (does, feature, data1, data2, data3)
    VALUES ('message', new.feature, new.window, new.feature, 'Popup');
END;
INSERT INTO adjusts VALUES (4216, 198), (4217, 200), (4296, 202);

-- The handler does this for the other two.
INSERT INTO whenever (feature, test, options, does, target, option) VALUES (4216, 'in', '1', 'select', 4301, 0);
