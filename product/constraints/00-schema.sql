-- The tables that the constraint manager reads, and shorter ways to fill them. A rule runs whenever a
-- feature that one of its conditions names changes.

CREATE TABLE CONSTRAINT_INFO (ConstraintID INTEGER PRIMARY KEY, Priority INTEGER DEFAULT 0);

CREATE TABLE CONSTRAINT_PRECOND_TRIGGERS (
    PreConditionID INTEGER PRIMARY KEY,  -- conditions are tested in this order
    ConstraintID INTEGER NOT NULL, FeatureID INTEGER NOT NULL, OptionID INTEGER NOT NULL,
    State INTEGER DEFAULT 0,  -- above 0, the feature's display state is compared in place of its option
    ConditionType INTEGER NOT NULL,
    Operator INTEGER NOT NULL,  -- 0 decisive, 1 required, 2 sufficient
    ActionID INTEGER DEFAULT 0,
    Priority INTEGER DEFAULT 0);  -- the rule with the highest runs first
CREATE INDEX ConditionsByRule ON CONSTRAINT_PRECOND_TRIGGERS (ConstraintID);

CREATE TABLE CONSTRAINT_ACTION_INFO (
    ActionID INTEGER PRIMARY KEY,
    ActionType INTEGER NOT NULL, FeatureID INTEGER NOT NULL, OptionID INTEGER DEFAULT 0, State INTEGER DEFAULT 0,
    LinkedActionID INTEGER DEFAULT 0,
    ActionData1 TEXT DEFAULT '0', ActionData2 TEXT DEFAULT '0', ActionData3 TEXT DEFAULT '0',
    ByForce INTEGER DEFAULT 1,
    Priority INTEGER DEFAULT 1);  -- of two selections in one feature the one with the smaller number stays

CREATE TEMP TABLE condition_type (name TEXT, type INTEGER);
INSERT INTO condition_type VALUES ('=', 1), ('!=', 2), ('>', 3), ('<', 5);

CREATE TEMP TABLE action_type (name TEXT, type INTEGER);
INSERT INTO action_type VALUES
    ('select', 26),  -- unless the feature respects the user's own choice
    ('restore', 21), ('reset', 23),  -- to what the user last asked for; to the default
    ('enable', 10), ('grey', 11),  -- both also select the option, when one is given
    ('hide', 13),
    ('offer', 8), ('withdraw', 2), ('remove', 7),
    ('conflict', 5), ('end conflict', 18),
    ('message box', 3), ('message', 4),
    ('commit', 17),  -- calls the Commit of the feature's handler
    ('discriminate', 24), ('refresh', 25);

-- A rule is a row of `rule`, then its rows of `condition`, then its rows of `action`. It holds when
-- `needs` 'all' or 'any' of its conditions. An action on the feature that changed ends the rule.
-- 99-compile.sql turns these three into the tables above.
CREATE TEMP TABLE rule (id INTEGER PRIMARY KEY, needs TEXT NOT NULL CHECK (needs IN ('all', 'any')),
                        priority INTEGER DEFAULT 0);
CREATE TEMP TABLE condition (id INTEGER PRIMARY KEY, rule INTEGER, feature INTEGER NOT NULL, test TEXT NOT NULL,
                             option INTEGER NOT NULL);
CREATE TEMP TABLE action (id INTEGER PRIMARY KEY, rule INTEGER, does TEXT NOT NULL, feature INTEGER NOT NULL,
                          option INTEGER, data1 TEXT, data2 TEXT, data3 TEXT, priority INTEGER DEFAULT 1);
CREATE TEMP TRIGGER adopt_condition AFTER INSERT ON condition WHEN new.rule IS NULL BEGIN
    UPDATE condition SET rule = (SELECT max(id) FROM rule) WHERE id = new.id;
END;
CREATE TEMP TRIGGER adopt_action AFTER INSERT ON action WHEN new.rule IS NULL BEGIN
    UPDATE action SET rule = (SELECT max(id) FROM rule) WHERE id = new.id;
END;

-- A rule of one action in one row. `test` is 'in' or 'not in', `options` a list such as '2, 3'.
CREATE TEMP VIEW whenever (feature, test, options, does, target, option) AS SELECT 0, 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_whenever INSTEAD OF INSERT ON whenever BEGIN
    INSERT INTO rule (needs) VALUES (CASE new.test WHEN 'in' THEN 'any' WHEN 'not in' THEN 'all' END);
    INSERT INTO condition (feature, test, option)
    SELECT new.feature, iif(new.test = 'in', '=', '!='), value FROM json_each('[' || new.options || ']');
    INSERT INTO action (does, feature, option) VALUES (new.does, new.target, new.option);
END;

-- Calls the Commit of the target's handler at every change of the feature.
CREATE TEMP VIEW commit_on_change (feature, target, data1, data2, data3) AS SELECT 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_commit INSTEAD OF INSERT ON commit_on_change BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) VALUES (new.feature, '!=', -2147483647);
    INSERT INTO action (does, feature, data1, data2, data3)
    VALUES ('commit', new.target, new.data1, new.data2, new.data3);
END;

-- Two lists of options that do not go together: while one is chosen, the others are in conflict.
CREATE TEMP TABLE clash (feature INTEGER, option INTEGER, other INTEGER, other_option INTEGER);
CREATE TEMP VIEW incompatible (feature, options, other, other_options) AS SELECT 0, 0, 0, 0;
CREATE TEMP TRIGGER add_incompatible INSTEAD OF INSERT ON incompatible BEGIN
    INSERT INTO clash SELECT new.feature, a.value, new.other, b.value
    FROM json_each('[' || new.options || ']') a, json_each('[' || new.other_options || ']') b;
END;
