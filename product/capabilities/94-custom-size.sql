INSERT INTO window VALUES ('Popup', 125, 169, 25400, 'Custom paper size');

INSERT INTO caption VALUES (1234, 25401), (1235, 25402), (1236, 25403), (1237, 25404), (1240, 25405);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1333, 'cancel', 6021, 20002),
    (1332, 'ok', 6022, 20001),
    (1230, 'edit', 6012, NULL),
    (1231, 'edit', 6017, NULL),
    (1232, 'edit', 6018, NULL),
    (1238, 'text', 6015, NULL),
    (1239, 'text', 6016, NULL),
    (1224, 'check', 6014, 25410),
    (1227, 'radio', 6019, 25411),
    (1228, 'radio', 6019, 25412),
    (1241, 'button', 6013, 25413),
    (1290, 'button', 6020, 24104);
