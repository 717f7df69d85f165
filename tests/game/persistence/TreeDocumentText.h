// Tree documents written by hand, so the reader is checked against the layout itself rather than
// against our own writer.
#pragma once

#include <optional>
#include <string>

namespace persistence_test {

// std::to_string prints six fixed decimals, so 1 becomes 1.000000 and 0.00001 becomes 0.000010.
// The reader therefore also meets numbers that are not in the writer's short form.
inline std::string Vec(const char* a_sName, float a_x, float a_y, float a_z) {
    auto n = [](float v) {
        std::string s = std::to_string(v);
        return s;
    };
    return std::string("<") + a_sName + "><x>" + n(a_x) + "</x><y>" + n(a_y) + "</y><z>" + n(a_z) + "</z></" +
           a_sName + ">";
}

// Stacks the nodes one unit apart along y with the final position equal to the position: a count
// of 3 gives y values 0, 1 and 2. A count of zero gives an empty list element.
inline std::string Nodes(int a_iCount, float a_fX = 0.0f) {
    std::string out = "<NodeList>";
    for (int i = 0; i < a_iCount; ++i)
        out += "<Node>" + Vec("Position", a_fX, static_cast<float>(i), 0) +
               Vec("FinalPosition", a_fX, static_cast<float>(i), 0) + "<Radius>1</Radius>" +
               "<ReachedFinalLength>True</ReachedFinalLength></Node>";
    return out + "</NodeList>";
}

// An unset build or name leaves its element out, while an empty string there still writes an empty
// element. All text goes in as raw XML, so markup characters in a value must already be escaped.
struct DocSpec {
    std::optional<std::string> build = "1.4";
    std::string date = "2019-07-03-18-05-09";
    std::optional<std::string> name = "Saved name";
    std::string treeHeader = "<TreeType>Oak</TreeType>";
    int trunkNodes = 12;
    std::string trunkLeaf;
    std::string trunkChildren;
    std::string decorations;
    std::string weeds;
    std::string watering = "<Watering><LastWatered>2019-07-03-18-05-09</LastWatered><WaterLevel>0.5</WaterLevel></Watering>";
    std::string extra;
};

// Leaf and children must be whole elements or empty; without children the SubSegment element is
// still written.
inline std::string Trunk(const DocSpec& a_spec) {
    return "<Branch><TreeObjectID>Branch1</TreeObjectID><ParentNode>0</ParentNode>" + Vec("GrowthDirection", 0, 1, 0) +
           Nodes(a_spec.trunkNodes) + a_spec.trunkLeaf + "<SubSegment>" + a_spec.trunkChildren + "</SubSegment></Branch>";
}

inline std::string MakeDocument(const DocSpec& a_spec) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BonsaiSave><SaveVersion>9</SaveVersion>";
    if (a_spec.build) doc += "<BuildVersion>" + *a_spec.build + "</BuildVersion>";
    doc += "<Date>" + a_spec.date + "</Date><TreeStartDate>2019-06-01-10-00-00</TreeStartDate>";
    doc += "<TreeAgeHours>792.5</TreeAgeHours>";
    if (a_spec.name) doc += "<UsersTreeName>" + *a_spec.name + "</UsersTreeName>";
    doc += "<Decorations>" + a_spec.decorations + "</Decorations><Weeds>" + a_spec.weeds + "</Weeds>";
    doc += "<Tree>" + a_spec.treeHeader + Trunk(a_spec) + "</Tree>" + a_spec.watering + a_spec.extra + "</BonsaiSave>";
    return doc;
}

} // namespace persistence_test
