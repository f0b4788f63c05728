#pragma once

// The public fields of a DEVMODE as the values of features, and what the private block records of them.

#include <windows.h>

#include <optional>
#include <span>
#include <string>

#include "common/contracts/feature_store.h"
#include "common/contracts/private_devmode.h"

// 0 for a feature without a field.
LONG ReadPublicField(const DEVMODEW& devmode, FeatureId feature);
// Also sets the field's flag. Does nothing for a feature without a field.
void WritePublicField(DEVMODEW& devmode, FeatureId feature, LONG value);

// Nothing when the feature, or a value for its current option, is missing.
std::optional<LONG> CurrentDevmodeValue(IFeatureStore& store, FeatureId feature);
// Writes the fields of those of the features that have a value.
void WriteCurrentFields(DEVMODEW& devmode, IFeatureStore& store, std::initializer_list<FeatureId> features);

void RecordAppliedFields(PrivateDevmode& block, const DEVMODEW& devmode);
LONG ReadAppliedField(const PrivateDevmode& block, FeatureId feature);

// The file name of the program that last merged the block; nothing when it is too long to be one we know.
std::optional<std::wstring> RecordedProgram(const PrivateDevmode& block);
// Windows 6's photo printing fills the public fields with values that the user did not choose.
bool IsFromPhotoPrinting(const PrivateDevmode& block);
