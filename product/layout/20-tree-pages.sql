-- The system draws these pages, so their window and control ids only have to differ from one another.
-- A feature that is here must not be on another page.

INSERT INTO window VALUES ('CPSUITreeView', 901, 902, 24600, 'Document Options');
INSERT INTO widget (control, kind, feature, text) VALUES
    (1, 'tree page item', 4120, 21300),
    (2, 'tree page item', 4121, 21304),
    (3, 'tree page item', 4131, 21305),
    (4, 'tree page item', 4142, 21306),
    (5, 'tree page item', 4215, 21102),
    (6, 'tree page item', 4298, 21203),
    (21, 'tree page item', 4217, 21231),
    (22, 'tree page item', 4296, 21230),
    (23, 'tree page item', 4216, 21103);

INSERT INTO window VALUES ('CPSUIDevTreeView', 903, 904, 24650, 'Device Settings');
INSERT INTO widget (control, kind, feature, text) VALUES
    (1, 'tree page item', 4221, 21010),
    (2, 'tree page item', 4305, 21011);
