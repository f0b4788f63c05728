INSERT INTO window VALUES ('DocPropSheet', 196, 197, 24400, 'Advanced');

INSERT INTO caption VALUES (1413, 24401), (1414, 24402), (1403, 24403);
INSERT INTO widget (control, kind, feature, text, label) VALUES (1412, 'labelled combo', 4219, 24410, 1411);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1520, 'button', 6349, 24411),
    (1415, 'radio', 4226, 24412),
    (1416, 'radio', 4226, 24413),
    (1405, 'check', 4218, 24414),
    (1406, 'check', 4222, 24415);
