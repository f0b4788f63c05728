-- What the printing shortcuts (4143) hear of. A feature that is missing here is not saved with a shortcut.

INSERT INTO commit_on_change (feature, target, data1)
SELECT value, 4143, value FROM json_each('[
    4114, 4115, 4116, 4117, 4118, 4120, 4121, 4122, 4124, 4126, 4127, 4128, 4129, 4130, 4131, 4136, 4137, 4138,
    4142, 4166, 4167, 4168, 4169, 4170, 4171, 4172, 4215, 4218, 4219, 4222, 4226, 4300, 4301, 4302, 4303]');

-- The handler ends a booklet (4130) when it hears of automatic two-sided printing (4125), which a booklet
-- itself turns on.
INSERT INTO rule (needs) VALUES ('any');
INSERT INTO condition (feature, test, option) VALUES (4130, '=', 1), (4125, '=', 2);
INSERT INTO action (does, feature, data1) VALUES ('commit', 4143, 4125);

-- The summary shows greyscale (4136) by its inks (4137), and sets it through 4158.
INSERT INTO commit_on_change (feature, target, data1) VALUES (4136, 4143, 4137);
-- Only while the two differ: a shortcut runs the rules also for what stays, and these would never end.
CREATE TEMP VIEW follows (feature, leader, option) AS SELECT 0, 0, 0;
CREATE TEMP TRIGGER add_follows INSTEAD OF INSERT ON follows BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) VALUES (new.feature, '!=', new.option), (new.leader, '=', new.option);
    INSERT INTO action (does, feature, option) VALUES ('select', new.feature, new.option);
END;
INSERT INTO follows VALUES (4158, 4136, 1), (4158, 4136, 2), (4136, 4158, 1), (4136, 4158, 2);

-- The handler greys the booklet while printing is one-sided.
INSERT INTO whenever (feature, test, options, does, target) VALUES (4125, 'not in', '1', 'enable', 4130);

-- A shortcut for a booklet (link 6403) asks for two pages per sheet (4128), which this printer's booklets
-- have without being told. The last condition decides, and it is not the link's: only the sheets load the
-- link, and elsewhere the rule holds without it.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (6403, '>', 3), (4130, '!=', 1), (4128, '=', 2);
INSERT INTO action (does, feature, option) VALUES ('select', 4128, 1);
