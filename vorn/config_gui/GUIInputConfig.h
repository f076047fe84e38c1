// The typed editor of one console variable (a UI component), and the value-file operations every
// editor shares. The editor templates in GUIConfigSO.ExtensionTypes answer the file operations for
// the console before any editor is on screen; the live editors show and edit the values.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "configuration/Configuration.h"
#include "engine/core/Component.h"
#include "engine/log/Debug.h"
#include "vorn/config_gui/ConsoleFiles.h"
#include "vorn/config_gui/FieldType.h"
#include "vorn/config_gui/MarkedField.h"
#include "vorn/config_gui/ValueRecords.h"
#include "vorn/config_gui/VariableType.h"

namespace VornExtensions::ConfigGUI {

class GUIInputConfig : public Engine::Component {
public:
    VariableType ConflictingVariable = VariableType::Normal;
    MarkedField FieldInfo;
    Stackfold::Configuration* FieldObject = nullptr;

    // The value type this editor edits.
    virtual FieldType GetInputType() const = 0;
    // Shows the value (converted to the editor's type) and the label.
    virtual void SetInputField(const std::any& value, const std::string& fieldName) = 0;
    // Writes the value's record to path + fieldName.
    virtual void SaveFieldInPrefs(const std::any& value, const std::string& fieldName,
                                  const std::string& path) = 0;
    // The value currently in the editor.
    virtual std::any GetInputField() const = 0;
    // The value in the file path + fieldName; empty when no value comes back (a text never saved,
    // or a file that holds no readable record).
    virtual std::any LoadFieldFromPrefs(const std::string& fieldName, const std::string& path) = 0;
    // Value equality of two values of the edited type.
    virtual bool SameValue(const std::any& a, const std::any& b) const = 0;
    // Marks the editor with why its value was refused, under its label; an empty reason clears it.
    virtual void ShowProblem(const std::string& reason) = 0;
    // The reason shown, empty when the editor is not marked.
    const std::string& Problem() const { return problem; }

    void SaveFieldInfo(MarkedField fieldInfo, Stackfold::Configuration* fieldObject,
                       VariableType conflictingVariable) {
        FieldInfo = std::move(fieldInfo);
        FieldObject = fieldObject;
        ConflictingVariable = conflictingVariable;
    }

protected:
    std::string problem;

public:
    // Replaces path + fieldName with the record's JSON; nothing for an absent record.
    template <class Record>
    static void SaveData(const std::optional<Record>& data, const std::string& fieldName,
                         const std::string& path) {
        if (!data) return;
        ConsoleFiles::RequirePlainFileName(fieldName, "The value file name");
        ConsoleFiles::WriteReplacing(path + fieldName, RecordToJson(*data));
    }

    // The record in path + fieldName. A missing or empty file is created with the zero record,
    // which is returned. A file that holds something else is left alone and yields nothing.
    template <class Record>
    static std::optional<Record> ReadData(const std::string& fieldName, const std::string& path) {
        ConsoleFiles::RequirePlainFileName(fieldName, "The value file name");
        const std::string file = path + fieldName;
        const std::optional<std::string> text = ConsoleFiles::ReadWhole(file);
        if (!text || text->empty()) {
            std::optional<Record> zero = Record{};
            SaveData(zero, fieldName, path);
            return zero;
        }
        std::optional<Record> record = RecordFromJson<Record>(*text);
        if (!record)
            Engine::Debug::LogWarning("The console value file " + file +
                                      " holds no readable value; it is left as it is");
        return record;
    }
};

}  // namespace VornExtensions::ConfigGUI
