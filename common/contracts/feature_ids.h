#pragma once

// The numbers by which the product's databases know features and controls. A handler class has the id of
// the feature that it is named after; the ids that only name a class are in HandlerClass.

#include <windows.h>

using FeatureId = DWORD;
// Signed: a feature that holds a free number has that number as its option.
using OptionId = LONG;
// The ClassId column: the handler that serves a feature, and alone may change it.
using HandlerKey = DWORD;

namespace Feature {

inline constexpr FeatureId FirstDevice = 4113;
inline constexpr FeatureId LastDevice = 4312;
inline constexpr FeatureId All = FirstDevice;

inline constexpr FeatureId PaperSize = 4114;
inline constexpr FeatureId PrintQuality = 4115;
inline constexpr FeatureId MediaType = 4116;
inline constexpr FeatureId InputBin = 4117;
inline constexpr FeatureId Orientation = 4118;
inline constexpr FeatureId BorderlessPaperSize = 4119;
inline constexpr FeatureId FitToOtherSizeChoice = 4120;
inline constexpr FeatureId TargetSizeChoice = 4121;
inline constexpr FeatureId PhotoFix = 4122;
inline constexpr FeatureId Resolution = 4123;
inline constexpr FeatureId PrintPreview = 4124;  // Only a local queue has it.
inline constexpr FeatureId Duplex = 4125;
inline constexpr FeatureId DuplexEdge = 4126;
inline constexpr FeatureId PreserveLayout = 4127;
inline constexpr FeatureId NupChoice = 4128;
inline constexpr FeatureId NUpPageOrderChoice = 4129;
inline constexpr FeatureId BookletPrintingChoice = 4130;
inline constexpr FeatureId AuxiliaryLayout = 4131;  // Hidden together with the layout features.
inline constexpr FeatureId RollCut = 4132;
inline constexpr FeatureId RollSave = 4133;
inline constexpr FeatureId Rotation = 4135;
inline constexpr FeatureId PrintColorAsGray = 4136;
inline constexpr FeatureId PrintColorAsGrayOptions = 4137;
inline constexpr FeatureId InputColorSpace = 4138;
inline constexpr FeatureId IcmIntent = 4139;
inline constexpr FeatureId IcmMethod = 4141;
inline constexpr FeatureId ScalePercent = 4142;
inline constexpr FeatureId Shortcuts = 4143;
inline constexpr FeatureId LeftMargin = 4146;
inline constexpr FeatureId TopMargin = 4147;
inline constexpr FeatureId RightMargin = 4148;
inline constexpr FeatureId BottomMargin = 4149;
inline constexpr FeatureId PaperWidth = 4150;
inline constexpr FeatureId PaperHeight = 4151;
inline constexpr FeatureId ShortcutModified = 4157;
inline constexpr FeatureId PrintInColor =
    4158;  // Stands for colour in the link that it shares with PrintColorAsGrayOptions.
inline constexpr FeatureId Brightness = 4166;
inline constexpr FeatureId Saturation = 4167;
inline constexpr FeatureId ColorTemperature = 4168;
inline constexpr FeatureId Cyan = 4169;
inline constexpr FeatureId Magenta = 4170;
inline constexpr FeatureId Yellow = 4171;
inline constexpr FeatureId Black = 4172;
inline constexpr FeatureId Sepia = 4176;
inline constexpr FeatureId TopOverspray = 4180;
inline constexpr FeatureId BottomOverspray = 4181;
inline constexpr FeatureId LeftOverspray = 4182;
inline constexpr FeatureId RightOverspray = 4183;
inline constexpr FeatureId PaperSizeText = 4211;
inline constexpr FeatureId MarginMode = 4215;
inline constexpr FeatureId LinkedMainC = 4216;
inline constexpr FeatureId InkVolume = 4217;
inline constexpr FeatureId MirrorPrint = 4218;
inline constexpr FeatureId Poster = 4219;
inline constexpr FeatureId DuplexUnit = 4221;
inline constexpr FeatureId TextAsBlack = 4222;
inline constexpr FeatureId PageOrder = 4226;
inline constexpr FeatureId ColorProfile = 4227;
inline constexpr FeatureId ShortcutReset = 4229;
inline constexpr FeatureId Copies = 4235;
inline constexpr FeatureId Collate = 4236;
inline constexpr FeatureId AppCompat = 4237;
inline constexpr FeatureId GatedState = 4250;
// Switches and values that are only handed on to the render side.
inline constexpr FeatureId RenderSwitch = 4254;
inline constexpr FeatureId RenderValue1 = 4255;
inline constexpr FeatureId RenderValue2 = 4256;
inline constexpr FeatureId RenderValue3 = 4257;
inline constexpr FeatureId RenderValue4 = 4258;
inline constexpr FeatureId RenderValue5 = 4259;
inline constexpr FeatureId RenderValue6 = 4260;
inline constexpr FeatureId PageBorders = 4266;
inline constexpr FeatureId MockUpColorMode = 4274;
inline constexpr FeatureId LinkedMainB = 4296;
inline constexpr FeatureId LastActivePage = 4297;
inline constexpr FeatureId MaxDpi = 4298;
inline constexpr FeatureId HagakiPrinting = 4299;
inline constexpr FeatureId LinkedOptionsB = 4300;
inline constexpr FeatureId LinkedOptionsC = 4301;
inline constexpr FeatureId InkVolumeOptions = 4302;
inline constexpr FeatureId PosterTiles = 4303;
inline constexpr FeatureId ProfileCatalogue = 4304;
inline constexpr FeatureId Tray2 = 4305;
inline constexpr FeatureId MediaAddition = 4306;
inline constexpr FeatureId BaseMedia = 4307;
inline constexpr FeatureId Calibration = 4308;
inline constexpr FeatureId HostProgramPath = 4309;
inline constexpr FeatureId RenderCapability = 4310;  // Counts by being there.
inline constexpr FeatureId UserName = 4311;
inline constexpr FeatureId AutoConfiguration = 4312;

// Their current options are the first and the last feature that travel in the settings keys.
inline constexpr FeatureId FirstExchanged = 5998;
inline constexpr FeatureId LastExchanged = 5999;

// Ids from here on are controls of the pages.
inline constexpr FeatureId FirstControl = 6000;
inline constexpr FeatureId LayoutPreview = 6002;
inline constexpr FeatureId FirstCustomFormControl = 6012;
inline constexpr FeatureId LastCustomFormControl = 6022;
inline constexpr FeatureId ColorSample = 6025;
inline constexpr FeatureId PaperGroup =
    6065;  // Its default option, unless 0, is PaperSize's discriminator after a reset.
inline constexpr FeatureId PaperTreeAccept = 6067;
inline constexpr FeatureId PaperTreeCancel = 6068;
inline constexpr FeatureId MediaTreeAccept = 6070;
inline constexpr FeatureId MediaTreeCancel = 6071;
inline constexpr FeatureId SettingsChanged = 6079;
inline constexpr FeatureId FirstPosterTile = 6350;
inline constexpr FeatureId LastPosterTile = 6374;
// Link features take their options from one or two other features.
inline constexpr FeatureId FirstLink = 6399;
inline constexpr FeatureId PaperTree = 6418;
inline constexpr FeatureId MediaTree = 6419;
inline constexpr FeatureId LastLink = 6500;
// The lines of the "Feature unavailable" message.
inline constexpr FeatureId FirstConflictLine = 6530;
inline constexpr FeatureId ConflictHeading1 = 6531;
inline constexpr FeatureId ConflictHeading2 = 6532;
inline constexpr FeatureId FirstConflictEntry = 6533;
inline constexpr FeatureId LastConflictLine = 6575;

}  // namespace Feature

namespace HandlerClass {
inline constexpr HandlerKey LayoutPreview = 4132;
inline constexpr HandlerKey NotifyRelay = 4133;
inline constexpr HandlerKey Toolbox = 4135;
inline constexpr HandlerKey Shortcuts = 4143;
inline constexpr HandlerKey SheetPreview = 4145;
inline constexpr HandlerKey ColorAdjust = 4166;
inline constexpr HandlerKey AuxiliaryLayout = 4189;
inline constexpr HandlerKey DriverInfo = 4231;
inline constexpr HandlerKey PaperSizeMargins = 4233;
inline constexpr HandlerKey CustomForms = 4234;
inline constexpr HandlerKey PosterTiles = 4243;
inline constexpr HandlerKey RollCut = 4254;
inline constexpr HandlerKey RollSave = 4255;
inline constexpr HandlerKey PaperSizeText = 4258;
inline constexpr HandlerKey PopupSettings = 4259;
inline constexpr HandlerKey RegionalPen = 4260;
inline constexpr HandlerKey AddedMedia = 4261;
inline constexpr HandlerKey Calibration = 4262;
inline constexpr HandlerKey LinkedOptions = 4263;
}  // namespace HandlerClass

// Options that the engine itself knows.
namespace Option {
inline constexpr OptionId UserDefined = 254;  // Of PaperSize and MediaType: opens an editor and is no value.
inline constexpr OptionId CustomPaper = 26;   // Of PaperSize, likewise.
inline constexpr OptionId MaxDpiQuality = 5;  // Of PrintQuality.
inline constexpr OptionId BlackOnly = 4;      // Of PrintColorAsGrayOptions.
}  // namespace Option

constexpr bool IsDeviceFeature(FeatureId feature) {
    return feature >= Feature::FirstDevice && feature <= Feature::LastDevice;
}

constexpr bool IsLinkFeature(FeatureId feature) {
    return feature >= Feature::FirstLink && feature <= Feature::LastLink;
}
