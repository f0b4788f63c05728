-- The tables that the feature engine reads, and shorter ways to fill them. The column names, misspelt
-- ones included, are those that the driver asks for. Numbers must be declared INTEGER or REAL: the
-- driver compares them with quoted texts.

-- Every connection copies the file, and most tables are tiny.
PRAGMA page_size = 1024;

CREATE TABLE CAP_FEATURES_INFO (
    Featureid INTEGER PRIMARY KEY,
    FeatureName TEXT NOT NULL,
    ClassId INTEGER NOT NULL,  -- the handler that serves the feature and may set it
    FeatureState INTEGER DEFAULT 3,  -- with any other value a change runs no rule
    DefaultDisplayState INTEGER DEFAULT 3,  -- 0 and 1 hidden, 2 greyed, 3 usable
    DefaultOption INTEGER DEFAULT 1, DefaultNonUS INTEGER DEFAULT 1, DefaultJapanese INTEGER DEFAULT 1,
    IsFeatureUserInput INTEGER DEFAULT 0, RangeMin INTEGER DEFAULT 0, RangeMax INTEGER DEFAULT 0,
    Stringid INTEGER DEFAULT 0, LableId INTEGER DEFAULT 0, HelpId INTEGER DEFAULT 0,
    Bitmapid INTEGER DEFAULT 0, IconId INTEGER DEFAULT 0,
    VocabNameSpace TEXT DEFAULT '0', VocabMap TEXT DEFAULT '0',  -- the print-schema keyword; '0' is none
    uiDataStore INTEGER DEFAULT 0,  -- 1 keeps the value in the user's registry
    BiDiUpdate INTEGER DEFAULT 0, bRespectUserSelection INTEGER DEFAULT 0, IgnoreOptionState INTEGER DEFAULT 0,
    SoftLink INTEGER DEFAULT 0, SoftLinkFeatureID INTEGER DEFAULT 0,
    AuxIndex INTEGER DEFAULT 0, AuxBitOffset INTEGER DEFAULT 0,
    Discriminator INTEGER DEFAULT 0, NonUSDiscriminator INTEGER DEFAULT 0,
    Categoryid INTEGER DEFAULT 0, Subcategoryid INTEGER DEFAULT 0, Thridcategoryid INTEGER DEFAULT 0,
    SaveState INTEGER DEFAULT 0, ExternalOptions INTEGER DEFAULT 0, SettingsKey INTEGER DEFAULT 0,
    OptionNameLenghtLimit INTEGER DEFAULT 0, BiDiKeyOID TEXT DEFAULT '0', Commandtemplate TEXT DEFAULT '0',
    ProductIndex INTEGER DEFAULT 0, VariantIndex INTEGER DEFAULT 0, FeatureType INTEGER DEFAULT 0,
    ProductInstance INTEGER DEFAULT 0, InfoProvided INTEGER DEFAULT 0);

CREATE TABLE CAP_OPTIONS_INFO (
    Featureid INTEGER NOT NULL,
    Optionid INTEGER NOT NULL,
    OptionIndex INTEGER NOT NULL,  -- the option's value, which is what a DEVMODE holds
    OptionName TEXT NOT NULL,  -- the core driver's keyword, and the text when StringID is 0
    StringID INTEGER DEFAULT 0, BitmapID INTEGER DEFAULT 0, IconID INTEGER DEFAULT 0,
    VocabNamespace TEXT DEFAULT '0', VocabMap TEXT DEFAULT '0',
    VocabIndex INTEGER DEFAULT 0,  -- N offers the option in language N only, -N in all others
    -- 2 offered, 3 not. Japanese reads the second column; the languages but it and US English the third.
    OptionState INTEGER DEFAULT 2, NonUSOptionState INTEGER DEFAULT 2, JapaneseOptionState INTEGER DEFAULT 2,
    AuxID1 INTEGER DEFAULT 0, AuxID2 INTEGER DEFAULT 0, AuxID3 INTEGER DEFAULT 0, AuxID4 INTEGER DEFAULT 0,
    Category INTEGER DEFAULT 0, Group1 INTEGER DEFAULT 0, Group2 INTEGER DEFAULT 0, Group3 INTEGER DEFAULT 0,
    Group4 INTEGER DEFAULT 0, Group5 INTEGER DEFAULT 0,
    BidiUpdate INTEGER DEFAULT 0, BiDiKey TEXT DEFAULT '0', BiDistate INTEGER DEFAULT 0,
    Sendcommand INTEGER DEFAULT 0, CommandString TEXT DEFAULT '0', Commandlevel INTEGER DEFAULT 0,
    CommandIndex INTEGER DEFAULT 0, ProductInstance INTEGER DEFAULT 0, Seperator INTEGER DEFAULT 0,
    TreeViewCategory INTEGER DEFAULT 0, TreeViewSizeID INTEGER DEFAULT 0);
-- Options are offered in row order, which an index with a second column would change.
CREATE INDEX OptionsByFeature ON CAP_OPTIONS_INFO (Featureid);

CREATE TABLE CAP_TREEVIEW_INFO (
    FeatureID INTEGER NOT NULL, OptionID INTEGER NOT NULL, OptionIndex INTEGER NOT NULL,
    OptionName TEXT DEFAULT '', StringID INTEGER DEFAULT 0,
    SupportOption INTEGER DEFAULT 1,  -- 1 a choice, 2 a heading
    LevelID INTEGER DEFAULT 1, Discriminator INTEGER DEFAULT 0, GroupID INTEGER DEFAULT 0);

-- A feature with a list of options, or a control of the pages. The class defaults to the id, the
-- initial option to 1. `text` is a string id. Set rarer columns with an UPDATE of CAP_FEATURES_INFO.
CREATE TEMP VIEW feature (id, name, class, initial, text, keyword) AS SELECT 0, 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_feature INSTEAD OF INSERT ON feature BEGIN
    INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId, DefaultOption, DefaultNonUS, DefaultJapanese,
                                   Stringid, LableId, VocabMap)
    VALUES (new.id, new.name, ifnull(new.class, new.id), ifnull(new.initial, 1), ifnull(new.initial, 1),
            ifnull(new.initial, 1), ifnull(new.text, 0), ifnull(new.text, 0), ifnull(new.keyword, '0'));
END;

-- The value defaults to the id.
CREATE TEMP VIEW option (feature, id, name, text, keyword, value) AS SELECT 0, 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_option INSTEAD OF INSERT ON option BEGIN
    SELECT RAISE(ABORT, 'an option of an unknown feature')
    WHERE new.feature NOT IN (SELECT Featureid FROM CAP_FEATURES_INFO);
    SELECT RAISE(ABORT, 'the feature already has this option')
    FROM CAP_OPTIONS_INFO WHERE Featureid = new.feature AND Optionid = new.id AND VocabIndex = 0;
    INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName, StringID, VocabMap)
    VALUES (new.feature, new.id, ifnull(new.value, new.id), new.name, ifnull(new.text, 0), ifnull(new.keyword, '0'));
END;

-- A feature with the options 1, off, and 2, on.
CREATE TEMP VIEW switch (id, name, class, initial, text, keyword) AS SELECT 0, 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_switch INSTEAD OF INSERT ON switch BEGIN
    INSERT INTO feature VALUES (new.id, new.name, new.class, new.initial, new.text, new.keyword);
    INSERT INTO option (feature, id, name, text, keyword)
    VALUES (new.id, 1, 'Off', 21001, iif(new.keyword IS NULL, NULL, 'QKOff')),
           (new.id, 2, 'On', 21002, iif(new.keyword IS NULL, NULL, 'QKOn'));
END;

-- A feature whose current option is any number of a range. The engine wants a record of its default.
CREATE TEMP VIEW number (id, name, class, initial, lowest, highest, text) AS SELECT 0, 0, 0, 0, 0, 0, 0;
CREATE TEMP TRIGGER add_number INSTEAD OF INSERT ON number BEGIN
    INSERT INTO feature (id, name, class, initial, text) VALUES (new.id, new.name, new.class, new.initial, new.text);
    UPDATE CAP_FEATURES_INFO SET IsFeatureUserInput = 1, RangeMin = new.lowest, RangeMax = new.highest
    WHERE Featureid = new.id;
    INSERT INTO option (feature, id, name) VALUES (new.id, new.initial, new.initial);
END;

-- The start of a per-feature table: CREATE TABLE FDTnnnn AS SELECT OptionID, ... FROM options WHERE feature = nnnn.
CREATE TEMP VIEW options AS SELECT Featureid AS feature, Optionid AS OptionID FROM CAP_OPTIONS_INFO;
