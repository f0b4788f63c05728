-- The roll's lines of the Document Options page.
INSERT INTO widget (window, control, kind, feature, text) VALUES
    (901, 51, 'tree page item', 4132, 27000),
    (901, 52, 'tree page item', 4133, 27003),
    (901, 53, 'tree page item', 4135, 27004);
