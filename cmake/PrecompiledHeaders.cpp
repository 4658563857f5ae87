// The target that compiles a set of precompiled headers needs one source file of its own; the
// headers themselves are named in Targets.cmake.
