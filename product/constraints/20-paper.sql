-- Paper size (4114), media (4116), tray (4117), quality (4115) and what follows from them.

INSERT INTO incompatible (feature, options, other, other_options) VALUES
    -- Envelopes are plain paper, and film comes in Letter and A4 only.
    (4114, '16, 19, 73', 4116, '5, 18, 13, 79, 14'),
    (4114, '24, 20, 78, 11, 68, 12, 53, 5, 8, 9, 1, 30, 31, 41, 69', 4116, '14'),
    -- Tray 2 takes office sizes of thin paper.
    (4117, '9', 4114, '12, 53, 5, 8, 9, 1, 30, 31, 16, 19, 73'),
    (4117, '9', 4116, '79, 14');

-- Borderless (4119) and the paper follow each other, where a size comes with and without borders.
CREATE TEMP TABLE twin (bordered INTEGER, borderless INTEGER);
INSERT INTO twin VALUES (5, 30), (8, 31), (25, 41), (10, 69);
INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    (4114, 'in', (SELECT group_concat(bordered) FROM twin), 'enable', 4119, 1),
    (4114, 'in', (SELECT group_concat(borderless) FROM twin), 'enable', 4119, 2),
    (4114, 'in', '24, 20, 78, 11, 68, 12, 53, 9, 1, 16, 19, 73', 'grey', 4119, 1);

CREATE TEMP VIEW swap (borderless, paper, new_paper) AS SELECT 0, 0, 0;
CREATE TEMP TRIGGER add_swap INSTEAD OF INSERT ON swap BEGIN
    INSERT INTO rule (needs) VALUES ('all');
    INSERT INTO condition (feature, test, option) VALUES (4119, '=', new.borderless), (4114, '=', new.paper);
    INSERT INTO action (does, feature, option) VALUES ('select', 4114, new.new_paper);
END;
INSERT INTO swap SELECT 2, bordered, borderless FROM twin UNION ALL SELECT 1, borderless, bordered FROM twin;

INSERT INTO whenever (feature, test, options, does, target, option) VALUES
    -- Each quality has its resolution (4123). Draft is below.
    (4115, 'in', '3, 4', 'select', 4123, 2),
    (4115, 'in', '5', 'select', 4123, 3),
    (4298, 'in', '1', 'withdraw', 4115, 5),
    (4298, 'in', '2', 'offer', 4115, 5),
    (4305, 'in', '2', 'withdraw', 4117, 9),
    (4305, 'in', '1', 'offer', 4117, 9);

-- Coated papers and film are never printed below 600 dpi.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4115, '=', 1), (4116, '!=', 18), (4116, '!=', 13), (4116, '!=', 14);
INSERT INTO action (does, feature, option) VALUES ('select', 4123, 1);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4115, '=', 1), (4116, '>', 12), (4116, '<', 19);
INSERT INTO action (does, feature, option) VALUES ('select', 4123, 2);

-- The size text (4211) shows the paper as it is turned.
INSERT INTO commit_on_change (feature, target) VALUES (4114, 4211), (4118, 4211);

-- The user's own forms: those above 10000 are borderless, and the handler (of 4150) works out their margins.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4114, '>', 1000), (4114, '<', 10001);
INSERT INTO action (does, feature, option) VALUES ('grey', 4119, 1);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4114, '>', 10000);
INSERT INTO action (does, feature, option) VALUES ('grey', 4119, 2);
INSERT INTO commit_on_change (feature, target) VALUES (4114, 4150), (4118, 4150), (4119, 4150), (4125, 4150), (4215, 4150);

-- "Custom..." fills the editor of those forms and opens it; "More..." opens the tree of all papers.
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4114, '=', 26);
INSERT INTO action (does, feature, data1, data3) VALUES ('commit', 6012, NULL, NULL), ('message', 4114, 125, 'Popup');
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (4114, '=', 254);
INSERT INTO action (does, feature, data1, data3) VALUES ('message', 4114, 180, 'Popup');

-- The tree shows the papers of the chosen units (6065).
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (6065, '=', 1);
INSERT INTO action (does, feature, option) VALUES ('discriminate', 4114, 1), ('refresh', 4114, NULL);
INSERT INTO rule (needs) VALUES ('all');
INSERT INTO condition (feature, test, option) VALUES (6065, '=', 2);
INSERT INTO action (does, feature, option) VALUES ('discriminate', 4114, 2), ('refresh', 4114, NULL);
