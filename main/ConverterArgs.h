#pragma once

// The outside DWG/DXF converter's command line. It is started directly (no
// shell), with the scratch folder "DWGTMP" as its input and "DWGTMP" (a DWG)
// or "DXFTMP" (a DXF brought down) as its output; it writes each converted
// file there under its source's name with ".dxf".

#include <QString>
#include <QStringList>

#include <filesystem>

enum class TConvertKind { None, Dwg, Dxf };

// The DXF version the converter is asked for, by the list's index: "ACAD9",
// "ACAD12", "ACAD13", "ACAD14", "ACAD2000", "ACAD2004", "ACAD2007";
// "ACAD2000" for no selection or any other index.
QString ConverterVersion(int index);

// The seven arguments after the program: input folder, output folder,
// version, "DXF", "0", "1" and the file filter ("*.DWG" or "*.DXF").
QStringList ConverterArguments(const std::filesystem::path& exeFolder, TConvertKind kind, int versionIndex);

// The scratch folder the converter writes into for that kind.
std::filesystem::path ConverterOutputFolder(const std::filesystem::path& exeFolder, TConvertKind kind);
