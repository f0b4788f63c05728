INSERT INTO window VALUES ('Popup', 124, 176, 25100, 'Resolution');

INSERT INTO caption VALUES
    (1209, 25101), (1218, 24003), (1212, 25102),
    (1210, 25103), (1219, 24003), (1213, 25104),
    (1211, 25105), (1220, 24003), (1214, 25106),
    (1549, 25107);
INSERT INTO widget (control, kind, feature, text) VALUES (1364, 'ok', 6102, 20001);
