-- `ok` is followed by Cancel, Select All and Remove All, `texts` by the label of the count.
CREATE TEMP TABLE picker (id, twin, side, tiles, ok, texts, count);
INSERT INTO picker VALUES
    (204, 205, 2, 1443, 1439, 1437, 1553),
    (206, 207, 3, 1447, 1456, 1460, 1554),
    (208, 209, 4, 1462, 1478, 1482, 1555),
    (210, 211, 5, 1484, 1509, 1513, 1556);

INSERT INTO window SELECT 'Popup', id, twin, 25700, printf('Poster tiles %dx%d', side, side) FROM picker;

-- Closing a dialog takes back its widgets from the last row to the first. Cancel comes first, so that it
-- has the last word on the tiles.
INSERT INTO widget (window, control, kind, feature, text)
SELECT id, ok + 1, 'cancel', 6346, 20002 FROM picker
UNION ALL SELECT id, ok, 'ok', 6345, 20001 FROM picker
UNION ALL SELECT id, ok + 2, 'button', 6347, 25703 FROM picker
UNION ALL SELECT id, ok + 3, 'button', 6348, 25704 FROM picker
UNION ALL SELECT id, texts, 'text', NULL, 25701 FROM picker
UNION ALL SELECT id, texts + 1, 'text', NULL, 25702 FROM picker
UNION ALL SELECT id, count, 'text', 6078, NULL FROM picker;

WITH RECURSIVE tile (n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM tile WHERE n < 24)
INSERT INTO widget (window, control, kind, feature)
SELECT id, tiles + n, 'drawn button', 6350 + n FROM picker JOIN tile ON n < side * side;
