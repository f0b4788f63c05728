-- The notices that the user can turn off.

-- Shows a window when the user chooses the option, unless `flag`, its check box, has been ticked.
CREATE TEMP VIEW notice (feature, option, window, flag) AS SELECT 0, 0, 0, 0;
CREATE TEMP TRIGGER add_notice INSTEAD OF INSERT ON notice BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) VALUES (new.feature, '=', new.option);
    INSERT INTO action (does, feature, data1, data2, data3)
    VALUES ('message', new.feature, new.window, new.flag, 'Popup');
END;

INSERT INTO notice VALUES
    (4215, 2, 132, 6027),  -- minimized margins
    (4115, 5, 181, 6110),  -- maximum dpi
    (4116, 13, 191, 6111),  -- photo paper
    (4119, 2, 220, 6112);  -- borderless

-- A notice's OK button stores the tick. That of the margins has a handler which does so by itself.
CREATE TEMP VIEW stores_tick (button, flag) AS SELECT 0, 0;
CREATE TEMP TRIGGER add_stores_tick INSTEAD OF INSERT ON stores_tick BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) VALUES (new.flag, '=', 2), (new.button, '=', 1);
    INSERT INTO action (does, feature) VALUES ('commit', new.flag);
END;

INSERT INTO stores_tick VALUES (6120, 6110), (6121, 6111), (6122, 6112);
