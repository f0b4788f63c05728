-- A command reaches the widgets from the last row to the first. The trees come last, so that they have
-- handed on their selection when OK acts on it.

INSERT INTO window VALUES ('Popup', 180, 218, 25500, 'All paper sizes');
INSERT INTO caption VALUES (1377, 25501);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1376, 'cancel', 6068, 20002),
    (1375, 'ok', 6067, 20001),
    (1373, 'radio', 6065, 25502),
    (1374, 'radio', 6065, 25503),
    (1372, 'tree', 4114, NULL);

INSERT INTO window VALUES ('Popup', 193, 194, 25510, 'All paper types');
INSERT INTO widget (control, kind, feature, text) VALUES
    (1399, 'cancel', 6071, 20002),
    (1398, 'ok', 6070, 20001),
    (1397, 'tree', 4116, NULL);
