INSERT INTO window VALUES ('Popup', 104, 175, 25300, 'Advanced color');

CREATE TEMP TABLE adjustment (feature, label, edit, slider, name, less, more);
INSERT INTO adjustment VALUES
    (4166, 1080, 1054, 1057, 25310, 25320, 25321),
    (4167, 1081, 1055, 1059, 25311, 25322, 25323),
    (4168, 1082, 1078, 1058, 25312, 25324, 25325),
    (4169, 1083, 1106, 1068, 25313, 24006, 24007),
    (4170, 1084, 1107, 1071, 25314, 24006, 24007),
    (4171, 1085, 1108, 1070, 25315, 24006, 24007),
    (4172, 1086, 1109, 1069, 25316, 24006, 24007);
INSERT INTO caption
SELECT label, name FROM adjustment
UNION ALL SELECT 1086 + 2 * rowid, less FROM adjustment
UNION ALL SELECT 1087 + 2 * rowid, more FROM adjustment
UNION ALL SELECT 1385 + rowid, 25326 FROM adjustment;
INSERT INTO widget (control, kind, feature, lowest, highest, step)
SELECT edit, 'number', feature, -50, 50, 1 FROM adjustment
UNION ALL SELECT slider, 'slider', feature, -50, 50, 5 FROM adjustment;

INSERT INTO caption VALUES (1079, 25301), (1087, 25302), (1102, 25303), (1103, 25304);
INSERT INTO widget (control, kind, bitmap) VALUES
    (1073, 'drawn button', 142), (1074, 'drawn button', 144), (1075, 'drawn button', 143),
    (1117, 'drawn button', 145), (1116, 'drawn button', 109);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1113, 'drawn button', 6025, NULL),
    (1368, 'ok', 6102, 20001),
    (1369, 'cancel', 6103, 20002);
