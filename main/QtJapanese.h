#pragma once

// Qt's own texts (the buttons of message boxes, the file, folder and colour
// dialogs) in Japanese, as the rest of the program speaks, whatever the
// user's locale.

class QCoreApplication;

// Loads Qt's Japanese translation of its base strings into the application;
// false when the translation is not installed (Qt's texts stay English).
bool InstallQtJapanese(QCoreApplication& app);
