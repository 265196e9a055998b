#pragma once

#include <string_view>

namespace pixmoor {

// Root of the object model: every class can name itself, which the assignment error
// message needs.
class TObject {
public:
    virtual ~TObject() = default;
    virtual std::string_view ClassName() const { return "TObject"; }
};

// An object that can take a copy of another. Assign asks the source to copy itself into
// this object; a pair that knows nothing of each other fails with EConvertError
// "Cannot assign a <source> to a <target>".
class TPersistent : public TObject {
public:
    std::string_view ClassName() const override { return "TPersistent"; }
    virtual void Assign(const TPersistent& source);

protected:
    virtual void AssignTo(TPersistent& target) const;
};

}  // namespace pixmoor
