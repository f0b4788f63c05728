-- This printer takes no papers from the media-addition utility, so its media types have the plain handler.
UPDATE CAP_FEATURES_INFO SET ClassId = 4116 WHERE ClassId = 4261;
