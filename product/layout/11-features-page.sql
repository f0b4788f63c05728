INSERT INTO window VALUES ('DocPropSheet', 101, 174, 24200, 'Features');

INSERT INTO caption VALUES (1001, 24201), (1018, 24202), (1025, 24203);
INSERT INTO widget (control, kind, bitmap) VALUES (1349, 'picture', 164);
INSERT INTO widget (control, kind, feature, text, label) VALUES
    (1005, 'drawn combo', 4116, 24210, 1004),
    (1012, 'drawn combo', 4114, 24211, 1011),
    (1347, 'labelled combo', 4117, 24212, 1346),
    (1003, 'labelled combo', 4115, 24213, 1002),
    (1027, 'labelled combo', 4125, 24214, 1026),
    (1034, 'labelled combo', 4130, 24215, 1033),
    (1030, 'labelled combo', 4128, 24216, 1029),
    (1032, 'labelled combo', 4129, 24217, 1031);
INSERT INTO widget (control, kind, feature, text) VALUES
    (1362, 'drawn button', 4211, NULL),
    (1013, 'check', 4119, 24220),
    (1023, 'button', 6108, 24221),
    (1008, 'radio', 4118, 24222),
    (1009, 'radio', 4118, 24223),
    (1028, 'check', 4126, 24224),
    (1348, 'check', 4127, 24225),
    (1020, 'drawn button', 6002, NULL),
    (1024, 'check', 4124, 24001),
    (1036, 'button', 6005, 24002),
    (1037, 'button', 6105, 20003);

-- The colour page has these, and a feature's radio buttons can be on one page only.
INSERT INTO unused VALUES (1052), (1040), (1041), (1042);
