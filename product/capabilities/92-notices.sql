-- Each check box is a feature of its own: 1 shows the notice, 2 no longer does.

INSERT INTO window VALUES ('Popup', 132, 195, 25200, 'Minimized margins');
INSERT INTO caption VALUES (1289, 25201);
INSERT INTO widget (control, kind, feature, text) VALUES (1380, 'check', 6027, 24004), (1287, 'ok', 6028, 24005);

INSERT INTO window VALUES ('Popup', 181, 219, 25210, 'Maximum dpi');
INSERT INTO caption VALUES (1385, 25211);
INSERT INTO widget (control, kind, feature, text) VALUES (1383, 'check', 6110, 24004), (1384, 'ok', 6120, 24005);

INSERT INTO window VALUES ('Popup', 191, 192, 25220, 'Photo paper');
INSERT INTO caption VALUES (1393, 25221), (1396, 25222);
INSERT INTO widget (control, kind, feature, text) VALUES (1394, 'check', 6111, 24004), (1395, 'ok', 6121, 24005);

INSERT INTO window VALUES ('Popup', 220, 221, 25230, 'Borderless printing');
INSERT INTO caption VALUES (1558, 25231);
INSERT INTO widget (control, kind, feature, text) VALUES (1559, 'check', 6112, 24004), (1557, 'ok', 6122, 24005);
