INSERT INTO window VALUES ('DocPropSheet', 107, 167, 24100, 'Printing Shortcuts');

INSERT INTO caption VALUES (1110, 24101), (1111, 24102);
INSERT INTO widget (control, kind, bitmap) VALUES (1112, 'picture', 164);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1056, 'drawn list', 4143, NULL),
    (1104, 'button', 6008, 24103),
    (1105, 'button', 6009, 24104),
    (1350, 'button', 4229, 24105),
    (1072, 'drawn button', 6002, NULL),
    (1400, 'drawn button', 4211, NULL),
    (1114, 'button', 6104, 20003);

-- The summary, row by row. Each shortcut says what these stand for and brings their labels.
INSERT INTO widget (control, kind, feature, text, label) VALUES
    (1062, 'drawn combo', 6399, 24110, 1281),
    (1063, 'drawn combo', 6400, 24111, 1282),
    (1064, 'drawn combo', 6401, 24112, 1283),
    (1334, 'drawn combo', 6402, 24113, 1335),
    (1336, 'drawn combo', 6403, 24114, 1337),
    (1338, 'drawn combo', 6404, 24115, 1339);
