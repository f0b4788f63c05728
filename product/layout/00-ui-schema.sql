-- The tables that the presentation module reads, and shorter ways to fill them. Window and control ids
-- are those of rc/dialogs.py. The column names, misspelt ones included, are those that the driver asks for.
-- The layout database holds the sheets; the capabilities database, which runs this file too, the dialogs.

CREATE TABLE UI_CONTAINERS_INFO (ContainerName TEXT PRIMARY KEY, ContainerID INTEGER NOT NULL,
                                 FrameType INTEGER NOT NULL);

-- Pages appear in row order.
CREATE TABLE UI_WINDOWS_INFO (
    WindowID INTEGER NOT NULL UNIQUE, RTLWindowID INTEGER NOT NULL UNIQUE, ContainerID INTEGER NOT NULL,
    WindowStringID INTEGER NOT NULL, WindowName TEXT NOT NULL, WindowHelp INTEGER DEFAULT 0);

CREATE TABLE UI_WIDGETS_INFO (
    WindowID INTEGER NOT NULL, RTLWindowID INTEGER NOT NULL,
    ControlID INTEGER NOT NULL, CtrlType INTEGER NOT NULL, FeatureID INTEGER NOT NULL,
    CtrlStringID INTEGER DEFAULT 0, LabelID INTEGER DEFAULT 0, BitampID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,  -- a control that is shown and enabled with this one
    EndControl INTEGER DEFAULT 0,  -- 1 ends the dialog as OK does, 2 as Cancel
    MinValue INTEGER DEFAULT 0, MaxValue INTEGER DEFAULT 0, IncrementFactor INTEGER DEFAULT 1,
    CtrlState INTEGER DEFAULT 3, CtrlHelpID INTEGER DEFAULT 0, LevelID INTEGER DEFAULT 0, CtrlName TEXT DEFAULT '');
-- Widgets are made in row order, which an index with a second column would change.
CREATE INDEX WidgetsByWindow ON UI_WIDGETS_INFO (WindowID);
CREATE INDEX WidgetsByTwin ON UI_WIDGETS_INFO (RTLWindowID);

CREATE TEMP VIEW window (container, id, twin, title, name) AS SELECT 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_window INSTEAD OF INSERT ON window BEGIN
    INSERT INTO UI_WINDOWS_INFO (WindowID, RTLWindowID, ContainerID, WindowStringID, WindowName)
    VALUES (new.id, new.twin, (SELECT ContainerID FROM UI_CONTAINERS_INFO WHERE ContainerName = new.container),
            new.title, new.name);
END;

CREATE TEMP TABLE kind (name TEXT, type INTEGER, ends INTEGER);
INSERT INTO kind VALUES
    ('text', 19, 0),  -- shows its feature's option when that has a text
    ('picture', 18, 0), ('drawn button', 4, 0),
    ('button', 5, 0), ('ok', 5, 1), ('cancel', 5, 2),
    ('check', 2, 0),  -- option 1 is off, 2 is on
    ('radio', 6, 0),  -- a feature's rows are its options 1, 2, ... and must be in one window
    ('combo', 7, 0), ('labelled combo', 20, 0), ('drawn combo', 23, 0), ('list', 13, 0), ('drawn list', 22, 0),
    ('edit', 11, 0), ('number', 12, 0), ('slider', 21, 0),
    ('tree', 28, 0), ('tree page item', 27, 0);

-- A control of the window that was added last, or of `window`. `text` is a string id, `label` the control
-- that shows it for a combo box. Without a feature the control only shows its text or picture.
CREATE TEMP VIEW widget (control, kind, feature, text, label, bitmap, lowest, highest, step, window) AS
SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_widget INSTEAD OF INSERT ON widget BEGIN
    INSERT INTO UI_WIDGETS_INFO (WindowID, RTLWindowID, ControlID, CtrlType, EndControl, FeatureID, CtrlStringID,
                                 LabelID, BitampID, MinValue, MaxValue, IncrementFactor, GroupID)
    SELECT WindowID, RTLWindowID, new.control, type, ends, ifnull(new.feature, 6057), ifnull(new.text, 0),
           ifnull(new.label, 0), ifnull(new.bitmap, 0), ifnull(new.lowest, 0), ifnull(new.highest, 0),
           ifnull(new.step, 1),
           -- Radio buttons are known together by a group id, which need not be a control's.
           iif(new.kind = 'radio', new.feature, 0)
    FROM UI_WINDOWS_INFO LEFT JOIN kind ON kind.name = new.kind
    WHERE WindowID = ifnull(new.window, (SELECT WindowID FROM UI_WINDOWS_INFO ORDER BY rowid DESC LIMIT 1));
END;

-- A label or a group box.
CREATE TEMP VIEW caption (control, text) AS SELECT 0, 0;
CREATE TEMP TRIGGER add_caption INSTEAD OF INSERT ON caption BEGIN
    INSERT INTO widget (control, kind, text) VALUES (new.control, 'text', new.text);
END;

-- A control of the template for which this printer has no use.
CREATE TEMP VIEW unused (control) AS SELECT 0;
CREATE TEMP TRIGGER add_unused INSTEAD OF INSERT ON unused BEGIN
    INSERT INTO widget (control, kind, feature) VALUES (new.control, 'text', 6101);
END;
