-- The two sheets, each with its pages and its tree page.
INSERT INTO UI_CONTAINERS_INFO VALUES
    ('DocPropSheet', 2, 1),
    ('DevicePropSheet', 3, 1),
    ('CPSUITreeView', 11, 7),
    ('CPSUIDevTreeView', 12, 7);
