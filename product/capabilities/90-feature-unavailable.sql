-- The dialogs that the engine shows. A constraint's 'message' action names a window of the container "Popup".
INSERT INTO UI_CONTAINERS_INFO VALUES ('Feature unavailable', 1, 2), ('Popup', 1, 2);

INSERT INTO window VALUES ('Feature unavailable', 216, 217, 25000, 'Feature unavailable');

INSERT INTO caption VALUES (1523, 25001), (1528, 25002);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1521, 'ok', 6551, 20001),  -- any other feature's click would replace what the change is rolled back to
    (1522, 'text', 6531, 25003),
    (1527, 'text', 6532, 25004);

-- Six conflicts of three parts each: the feature, a colon and the option.
INSERT INTO widget (control, kind, feature)
SELECT value, 'text', 6533 + key
FROM json_each('[1524, 1525, 1526, 1529, 1530, 1531, 1532, 1533, 1534,
                 1535, 1536, 1537, 1538, 1539, 1540, 1541, 1542, 1543]');
