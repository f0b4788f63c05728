-- The pages show the sheet as it leaves the roll.
UPDATE CAP_FEATURES_INFO SET ClassId = 4145 WHERE Featureid = 6002;
