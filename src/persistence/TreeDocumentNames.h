// The element names of the tree document, shared by its writer and its reader.
#pragma once

namespace Verdane {

// Spells the XML element names, the save-lock text and the date format in one place, so that
// writing and reading cannot drift apart. The strings are the file format: changing one means that
// part of an already saved document is no longer found, while renaming a constant does not matter
// to it. The reader matches names exactly, case included. It looks some of them up anywhere in the
// document and others as direct children of a known element.
struct TreeDocumentNames {
    static constexpr const char* sRootName = "BonsaiSave";
    static constexpr const char* sSaveVersionName = "SaveVersion";
    static constexpr const char* sBuildVersionName = "BuildVersion";
    static constexpr const char* sDateName = "Date";
    static constexpr const char* sUsersTreeName = "UsersTreeName";
    static constexpr const char* sTreeStartDateName = "TreeStartDate";
    static constexpr const char* sTreeAgeName = "TreeAgeHours";
    static constexpr const char* sDecorationName = "Decorations";
    static constexpr const char* sDecorationPackName = "DecorationPack";
    static constexpr const char* sDecSlotName = "DecorationSlot";
    static constexpr const char* sDecorationPositionName = "DecorationPosition";
    static constexpr const char* sDecorationRotationName = "DecorationRotation";
    // The spelling is part of the format and must stay as it is to match saved documents.
    static constexpr const char* sDecorationScaleMultiplierName = "DecorationScaleMultipler";
    static constexpr const char* sWeedName = "Weeds";
    static constexpr const char* sWeedSlotName = "WeedSlot";
    static constexpr const char* sWeedType = "WeedType";
    static constexpr const char* sWeedPosition = "WeedPosition";
    static constexpr const char* sWeedRotation = "WeedRotation";
    static constexpr const char* sWeedScale = "WeedScale";
    static constexpr const char* sWeedMaxScale = "MaxScale";
    static constexpr const char* sWeedTimeToMax = "TimeToMax";
    static constexpr const char* sTreeObjectName = "TreeObjectID";
    static constexpr const char* sParentNodeName = "ParentNode";
    static constexpr const char* sNodeListName = "NodeList";
    static constexpr const char* sSubSegmentName = "SubSegment";
    static constexpr const char* sGrowthDirectionNodeName = "GrowthDirection";
    // Same text as sGrowthDirectionNodeName, so a lookup by either constant finds the same
    // element.
    static constexpr const char* sGrowthCurveNodeName = "GrowthDirection";
    static constexpr const char* sNodeName = "Node";
    static constexpr const char* sNodePositionName = "Position";
    static constexpr const char* sNodeFinalPositionName = "FinalPosition";
    static constexpr const char* sNodeRadiusName = "Radius";
    static constexpr const char* sFinalLengthActive = "ReachedFinalLength";
    static constexpr const char* sTreeName = "Tree";
    // The reader turns to this when the document has no TreeType.
    static constexpr const char* sTreeColName = "TreeColIndex";
    static constexpr const char* sTreeTypeName = "TreeType";
    static constexpr const char* sLeafName = "Leaf";
    static constexpr const char* sLeafRotName = "LeafRot";
    static constexpr const char* sLeafScaleName = "LeafScale";
    static constexpr const char* sLeafLinkedBranchName = "LeafLinkedBranch";
    static constexpr const char* sWateringName = "Watering";
    static constexpr const char* sLastWateredName = "LastWatered";
    static constexpr const char* sWaterLevelName = "WaterLevel";
    // The reader tests for the element alone and takes no notice of its text.
    static constexpr const char* sSaveLockedName = "SAVELOCKED";
    static constexpr const char* sSaveLockedText = "VDYWVWCHXLFHLSXYAXIUIUMTH";
    static constexpr const char* sVec3XName = "x";
    static constexpr const char* sVec3YName = "y";
    static constexpr const char* sVec3ZName = "z";
    // Runs from year to second: 9 March 2024 at 17:05:30 is "2024-03-09-17-05-30".
    static constexpr const char* sDateFormat = "yyyy-MM-dd-HH-mm-ss";
};

} // namespace Verdane
