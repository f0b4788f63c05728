-- What is fixed about the printer, and what is installed in it. A column named EKey... feeds the
-- settings key of that name.

CREATE TABLE PRODUCT_DATA AS SELECT
    1 AS EKeyEnum_VqIjPmRmProductId,
    1 AS EKeyEnum_SdPdlType,
    0 AS EKeyEnum_SdPjlEncodingMode,
    0 AS EKeyEnum_SdJobAccountingMode,
    2 AS EKeyEnum_VqIjDsFallbackPenSet,
    -- Rendering
    4 AS EKeyDword_VqIjPmWantedBandCount,
    4194304 AS EKeyDword_VqIjPmWantedBandSize,
    0 AS EKeyDword_VqIjSdDebugFlags,
    0 AS EKeyBool_VqIjPmGdiAntiAliasingEnabled,
    0 AS EKeyBool_VqSdPreAnalysisEnabled,
    0 AS EKeyBool_VqIjPmPpPreAnalysisForced,
    0 AS EKeyBool_VqIjPmQkaFilteringEnabled,
    0 AS EKeyBool_VqIjSdJpegPngPassthroughAllowed,
    0 AS EKeyBool_VqIjSdCdColorCalEnabled,
    0 AS EKeyBool_VqIjSdReverseBandOrderForEvenPagesAvailable,
    'orvoimage.dll' AS EKeyString_VqIjSdZvDllName,
    'orvohalftone.dll' AS EKeyString_VqIjSdHtDllName,
    'orvostrings.dll' AS EKeyString_VqIjSdResDllName,
    '' AS EKeyString_VqIjSdRPOFileName,
    '' AS EKeyString_VqIjSdPumpUsageOption,
    -- The job
    0 AS EKeyBool_SdBornOnDateEnabled,
    0 AS EKeyBool_SdCurrentBornOnDateEnabled,
    0 AS EKeyBool_VqIjSdTimeStampMobilePrinterEnabled,
    1 AS EKeyBool_VqIjSdJobUiEnabled,
    0 AS EKeyBool_VqIjSdJobUiNetworkEnabled,
    0 AS EKeyBool_SdTavelinPrinterClassEnabled,
    -- Two-sided printing
    0 AS EKeyBool_VqIjSdSmartDuplexOddPageJobEnabled,
    0 AS EKeyBool_VqIjSdSmartDuplexSinglePageJobEnabled,
    0 AS EKeyBool_VqIjSdManualDuplexPCLCommandEnabled,
    0 AS EKeyBool_VqIjSdSpeedMechForManualDuplexAllowed,
    1 AS EKeyBool_SdManualDuplexModalDialogEnabled,
    1 AS EKeyBool_SdManualDuplexEvenPagesFirstEnabled,
    0 AS EKeyBool_SdManualDuplexUserRotateEnabled,
    0 AS EKeyBool_SdDriverRotate180Enabled,
    0 AS EKeyBool_SdRotate180Supported,
    0 AS EKeyBool_VqIjSdShiftMarginsFor180RotationEnabled,
    -- The paper path
    1 AS EKeyBool_SdAutomaticallySelectSupported,
    0 AS EKeyBool_SdMapManualFeedToTray1Enabled,
    0 AS EKeyBool_SdInputBinOrientationFaceUp,
    0 AS EKeyBool_SdOutputBinOrientationFaceUp,
    8.5 AS EKeyFloat_SdMaxCustomPaperWidthInches,
    30.0 AS EKeyFloat_SdMaxCustomPaperHeightInches,
    0 AS EKeyDword_VqIjSdTopMarginAdjustment,
    0 AS EKeyDword_VqIjSdCDDVDTopMarginAdjustment;

-- Four lists that the settings carry to the render modules.
CREATE TABLE VQ_MODULE_LIST (EVqModuleType INTEGER, VqModuleFilename TEXT, VqModuleExportName TEXT);
INSERT INTO VQ_MODULE_LIST VALUES (1, 'N/A', 'CreateRasterizer'), (2, 'orvohalftone.dll', 'CreateHalftoner');

CREATE TABLE VQ_COMMAND_LIST (EVqDriverCmdID INTEGER, EVqDriverCmdScope INTEGER);
INSERT INTO VQ_COMMAND_LIST VALUES (1, 1), (2, 2), (3, 2), (4, 1);

CREATE TABLE VQ_JOBUI_EVENTS (EVqJobUIEventID INTEGER, EVqJobUIEventScope INTEGER);
INSERT INTO VQ_JOBUI_EVENTS VALUES (1, 1);

CREATE TABLE VQ_JOBUI_DIALOGS (
    EVqJobUIDialogID INTEGER, wcstrMessageTitle TEXT, wcstrMessageString TEXT,
    uiDialogID INTEGER DEFAULT 0, uiDlgType INTEGER DEFAULT 0, uiTitle INTEGER DEFAULT 0, uiIconID INTEGER DEFAULT 0,
    iMessage_Type INTEGER DEFAULT 0, iHelp_id INTEGER DEFAULT 0, bCheckBox INTEGER DEFAULT 0,
    ibutt1 INTEGER DEFAULT 0, ibutt2 INTEGER DEFAULT 0, ibutt4 INTEGER DEFAULT 0, ibitmap_id INTEGER DEFAULT 0);
INSERT INTO VQ_JOBUI_DIALOGS (EVqJobUIDialogID, wcstrMessageTitle, wcstrMessageString, ibutt1, ibutt2)
VALUES (1, 'Photo paper', 'Load the paper with its glossy side down.', 20001, 20002);

-- Accessories. They belong to the printer and not to a document.
INSERT INTO feature (id, name, text) VALUES (4221, 'DuplexUnit', 21010), (4305, 'Tray2', 21011);
INSERT INTO option (feature, id, name, text) VALUES
    (4221, 1, 'Installed', 21012), (4221, 2, 'NotInstalled', 21013),
    (4305, 1, 'Installed', 21012), (4305, 2, 'NotInstalled', 21013);
UPDATE CAP_FEATURES_INFO SET uiDataStore = 1 WHERE Featureid IN (4221, 4305);

-- Features whose one option the driver fills in: the workarounds for the printing program, its path,
-- and the user's name.
INSERT INTO feature (id, name) VALUES (4237, 'AppCompat'), (4309, 'HostProgramPath'), (4311, 'UserName');
INSERT INTO option (feature, id, name, value) VALUES (4237, 1, '', 0), (4309, 1, '', 0), (4311, 1, '', 0);

-- A choice that a restricted host may only look at. No host is restricted here, so it stays usable.
INSERT INTO switch (id, name) VALUES (4250, 'HostGated');
