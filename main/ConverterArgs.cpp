// The outside converter's arguments.

#include "main/ConverterArgs.h"

QString ConverterVersion(int index)
{
    static const char* const kVersions[] = {"ACAD9", "ACAD12", "ACAD13", "ACAD14", "ACAD2000", "ACAD2004", "ACAD2007"};
    if (index < 0 || index >= 7) return QStringLiteral("ACAD2000");
    return QString::fromLatin1(kVersions[index]);
}

std::filesystem::path ConverterOutputFolder(const std::filesystem::path& exeFolder, TConvertKind kind)
{
    // Any kind but Dwg, None included, gives DXFTMP.
    return exeFolder / (kind == TConvertKind::Dwg ? "DWGTMP" : "DXFTMP");
}

// The input folder is DWGTMP for both kinds, so a DXF source is read from there too, picked out by
// the file filter. Its result goes to DXFTMP, because under the same name and extension it would
// otherwise meet its own source.
QStringList ConverterArguments(const std::filesystem::path& exeFolder, TConvertKind kind, int versionIndex)
{
    const auto text = [](const std::filesystem::path& p) { return QString::fromStdString(p.string()); };
    return {text(exeFolder / "DWGTMP"),
            text(ConverterOutputFolder(exeFolder, kind)),
            ConverterVersion(versionIndex),
            QStringLiteral("DXF"),
            QStringLiteral("0"),
            QStringLiteral("1"),
            kind == TConvertKind::Dwg ? QStringLiteral("*.DWG") : QStringLiteral("*.DXF")};
}
