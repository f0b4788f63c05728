INSERT INTO window VALUES ('Popup', 198, 199, 25600, 'Overspray');
INSERT INTO caption VALUES (1419, 25601), (1421, 24006), (1422, 24007);
INSERT INTO widget (control, kind, feature, text) VALUES (1428, 'cancel', 6342, 20002), (1427, 'ok', 6341, 20001);
INSERT INTO widget (control, kind, feature, lowest, highest) VALUES (1420, 'slider', 4301, -2, 2);

INSERT INTO window VALUES ('Popup', 200, 201, 25610, 'Ink volume');
INSERT INTO caption VALUES (1423, 25611), (1425, 25612), (1426, 25613);
INSERT INTO widget (control, kind, feature, text) VALUES (1430, 'cancel', 6340, 20002), (1429, 'ok', 6339, 20001);
INSERT INTO widget (control, kind, feature, lowest, highest) VALUES (1424, 'slider', 4302, -2, 2);

INSERT INTO window VALUES ('Popup', 202, 203, 25620, 'Dry time');
INSERT INTO caption VALUES (1432, 25621), (1433, 25622), (1434, 25623);
INSERT INTO widget (control, kind, feature, text) VALUES (1436, 'cancel', 6376, 20002), (1435, 'ok', 6375, 20001);
INSERT INTO widget (control, kind, feature, lowest, highest) VALUES (1431, 'slider', 4300, 0, 4);
