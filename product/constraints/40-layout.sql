-- Two-sided (4125), booklet (4130), pages per sheet (4128), poster (4219) and scaling (4120).

INSERT INTO incompatible (feature, options, other, other_options) VALUES
    -- Photo paper and film take ink on one side, and envelopes have only one.
    (4125, '2, 3', 4116, '13, 14'),
    (4125, '2, 3', 4114, '16, 19, 73'),
    -- The duplex unit cannot turn card, small sheets or wet edges.
    (4125, '3', 4116, '79'),
    (4125, '3', 4114, '12, 53, 5, 8, 1, 30, 31, 41, 69'),
    -- One way of arranging the pages at a time.
    (4219, '2, 3, 4, 5', 4125, '2, 3'),
    (4219, '2, 3, 4, 5', 4130, '2, 3'),
    (4219, '2, 3, 4, 5', 4128, '2, 3, 4, 5, 6'),
    (4219, '2, 3, 4, 5', 4120, '2, 3'),
    (4130, '2, 3', 4128, '2, 3, 4, 5, 6');

INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    (4221, 'in', '2', 'withdraw', 4125, 3),
    (4221, 'in', '1', 'offer', 4125, 3),
    (4125, 'in', '1', 'select', 4130, 1),
    (4219, 'not in', '1', 'select', 4120, 1),
    -- Settings that mean something only beside another.
    (4125, 'in', '1', 'grey', 4126, NULL),
    (4125, 'not in', '1', 'enable', 4126, NULL),
    (4125, 'not in', '3', 'grey', 4127, NULL),
    (4125, 'in', '3', 'enable', 4127, NULL),
    (4128, 'in', '1', 'grey', 4129, NULL),
    (4128, 'not in', '1', 'enable', 4129, NULL),
    (4120, 'not in', '2', 'grey', 4121, NULL),
    (4120, 'in', '2', 'enable', 4121, NULL),
    (4120, 'not in', '2', 'grey', 4131, NULL),
    (4120, 'in', '2', 'enable', 4131, NULL),
    (4120, 'not in', '3', 'grey', 4142, NULL),
    (4120, 'in', '3', 'enable', 4142, NULL);

-- A booklet is two-sided: by the duplex unit (4221) when there is one, else by hand.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4130, '!=', 1), (4125, '=', 1), (4221, '=', 1);
INSERT INTO action (does, feature, option) VALUES ('select', 4125, 3);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4130, '!=', 1), (4125, '=', 1), (4221, '=', 2);
INSERT INTO action (does, feature, option) VALUES ('select', 4125, 2);

-- So is a job that flips on the short edge (4126).
INSERT INTO whenever (feature, test, options, does, target, option) VALUES (4125, 'in', '1', 'select', 4126, 1);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4126, '=', 2), (4125, '=', 1), (4221, '=', 1);
INSERT INTO action (does, feature, option) VALUES ('select', 4125, 3);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4126, '=', 2), (4125, '=', 1), (4221, '=', 2);
INSERT INTO action (does, feature, option) VALUES ('select', 4125, 2);

-- Unless the layout is preserved (4127), the cells of a booklet, and those of a side that goes through
-- the duplex unit, reach into the margins and are cut.
INSERT INTO whenever (feature, test, options, does, target, option) VALUES (4130, 'in', '2, 3', 'select', 4127, 2);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4128, '!=', 1), (4125, '=', 3);
INSERT INTO action (does, feature, option) VALUES ('select', 4127, 2);
-- Elsewhere it cannot be chosen: a side printed by hand has no duplexer's margins to keep.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4130, '=', 1), (4125, '!=', 3);
INSERT INTO action (does, feature, option) VALUES ('select', 4127, 1), ('withdraw', 4127, 2);
INSERT INTO whenever (feature, test, options, does, target, option) VALUES (4125, 'in', '3', 'offer', 4127, 2);

-- The paper to fit to follows the user's own sizes.
INSERT INTO commit_on_change (feature, target) VALUES (4114, 4120);
