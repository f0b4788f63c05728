INSERT INTO window VALUES ('DocPropSheet', 103, 168, 24300, 'Color');

INSERT INTO caption VALUES (1052, 24301), (1124, 24302), (1126, 24303);
INSERT INTO widget (control, kind, bitmap) VALUES (1127, 'picture', 164);
INSERT INTO widget (control, kind, feature, text, label) VALUES
    (1119, 'labelled combo', 4138, 24310, 1118),
    (1121, 'labelled combo', 4139, 24311, 1120),
    (1123, 'labelled combo', 4122, 24312, 1122);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1040, 'radio', 4136, 24320),
    (1041, 'radio', 4136, 24321),
    (1042, 'combo', 4137, NULL),
    (1045, 'button', 6109, 24322),
    (1049, 'drawn button', 6002, NULL),
    (1125, 'check', 4124, 24001),
    (1047, 'button', 6005, 24002),
    (1048, 'button', 6106, 20003);
