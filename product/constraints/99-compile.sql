-- Turns the rules as they were written into the tables that the driver reads.

-- An option is in conflict while any option that it clashes with is chosen, and free when none is.
INSERT INTO clash SELECT other, other_option, feature, option FROM clash;
CREATE TEMP TABLE clash_rule AS
SELECT (SELECT ifnull(max(id), 0) FROM rule) + row_number() OVER (ORDER BY feature, option, needs) AS id, *
FROM (SELECT DISTINCT feature, option FROM clash),
     (SELECT 'any' AS needs, '=' AS test, 'conflict' AS does UNION SELECT 'all', '!=', 'end conflict');
INSERT INTO rule (id, needs) SELECT id, needs FROM clash_rule;
INSERT INTO condition (rule, feature, test, option)
SELECT DISTINCT id, other, test, other_option FROM clash_rule JOIN clash USING (feature, option) ORDER BY 1, 2, 4;
-- 127 is the warning icon beside the option.
INSERT INTO action (rule, does, feature, option, data1) SELECT id, does, feature, option, 127 FROM clash_rule;

INSERT INTO CONSTRAINT_INFO SELECT id, priority FROM rule;

INSERT INTO CONSTRAINT_ACTION_INFO (ActionID, ActionType, FeatureID, OptionID, LinkedActionID,
                                    ActionData1, ActionData2, ActionData3, Priority)
SELECT id, (SELECT type FROM action_type WHERE name = does), feature, ifnull(option, 0),
       lead(id, 1, 0) OVER (PARTITION BY rule ORDER BY id),
       ifnull(data1, '0'), ifnull(data2, '0'), ifnull(data3, '0'), priority
FROM action;

-- Of conditions that must all hold, the last one decides.
INSERT INTO CONSTRAINT_PRECOND_TRIGGERS (PreConditionID, ConstraintID, FeatureID, OptionID, ConditionType, Operator,
                                         ActionID, Priority)
SELECT c.id, r.id, c.feature, c.option, (SELECT type FROM condition_type WHERE name = c.test),
       CASE WHEN r.needs = 'any' THEN 2 WHEN c.id = max(c.id) OVER (PARTITION BY r.id) THEN 0 ELSE 1 END,
       (SELECT min(id) FROM action WHERE rule = r.id), r.priority
FROM condition c JOIN rule r ON r.id = c.rule;
