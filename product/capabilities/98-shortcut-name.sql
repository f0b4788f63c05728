INSERT INTO window VALUES ('Popup', 149, 170, 24100, 'Shortcut name');

INSERT INTO caption VALUES (1340, 25800), (1342, 25801);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1344, 'cancel', 6011, 20002),
    (1343, 'ok', 6010, 20001),
    (1341, 'edit', 6007, NULL);
