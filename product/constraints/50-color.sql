-- Greyscale (4136), photo fix (4122) and the colour profile (4227).

INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    (4136, 'in', '1', 'grey', 4137, NULL),
    (4136, 'in', '2', 'enable', 4137, NULL),
    -- Drafts are not retouched.
    (4115, 'in', '1', 'grey', 4122, NULL),
    (4115, 'not in', '1', 'enable', 4122, NULL);

INSERT INTO commit_on_change (feature, target) VALUES (4138, 4227), (4116, 4227);

-- An application that manages the colours itself gets no adjustments.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4138, '=', 3);
INSERT INTO action (does, feature, option) SELECT 'select', value, 0 FROM json_each('[4166, 4167, 4168, 4169, 4170, 4171, 4172]');
INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    (4138, 'in', '3', 'grey', 6109, NULL),
    (4138, 'not in', '3', 'enable', 6109, NULL);
