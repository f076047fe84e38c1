// The editor tools' configuration asset; it has no fields yet.
#pragma once

#include "configuration/Configuration.h"

namespace Stackfold {

class EditorConfiguration : public Configuration {
public:
    static constexpr std::string_view StaticTypeName = "EditorConfiguration";
    std::string_view TypeName() const override { return StaticTypeName; }
    void ReadJson(const JsonField&, const std::filesystem::path&) override {}
};

}  // namespace Stackfold
