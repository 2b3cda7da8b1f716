#pragma once
// The component types whose template fields the builder checks, named in the registry
// before a build: a field of one of them that the client's reader would refuse (a value
// of the wrong kind, a malformed curve or record list) or does not know fails the build
// naming it. Types not named here pass unchecked.

namespace BundleBuilder {

void RegisterCheckedComponentTypes();

}  // namespace BundleBuilder
