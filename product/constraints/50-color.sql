-- Greyscale (4136), photo fix (4122) and the colour profile (4227).

INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    (4136, 'in', '1', 'grey', 4137, NULL),
    (4136, 'in', '2', 'enable', 4137, NULL),
    -- Drafts are not retouched.
    (4115, 'in', '1', 'grey', 4122, NULL),
    (4115, 'not in', '1', 'enable', 4122, NULL);

INSERT INTO commit_on_change (feature, target) VALUES (4138, 4227), (4116, 4227);
