-- The cutter. Each feature has a handler class of its own, and both classes map both.

INSERT INTO feature (id, name, class, text, keyword) VALUES
    (4132, 'RollCut', 4254, 27000, 'DocumentRollCut'),
    (4133, 'SaveRollPaper', 4255, 27003, 'QKSaveRollOnPaper');
INSERT INTO option (feature, id, name, text, keyword) VALUES
    (4132, 1, 'AtPaperSize', 27001, 'CutSheetAtStandardMediaSize'),
    (4132, 2, 'None', 27002, 'None'),
    (4133, 1, 'Off', 21001, 'Off'),
    (4133, 2, 'On', 21002, 'On');

-- Turning the page a quarter lays a landscape page along the roll. The orientation's handler maps both
-- features to one PageOrientation.
INSERT INTO switch (id, name, class, text) VALUES (4135, 'Rotation', 4118, 27004);
