INSERT INTO window VALUES ('DevicePropSheet', 163, 171, 24500, 'About');

INSERT INTO caption VALUES (1353, 24501), (1355, 24502), (1356, 24503), (1358, 24504);
INSERT INTO widget (control, kind, bitmap) VALUES (1360, 'picture', 164);
INSERT INTO widget (control, kind, feature) VALUES (1354, 'text', 6054), (1357, 'list', 6055), (1359, 'list', 6056);
