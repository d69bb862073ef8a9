// Holds nothing: the library needs one source while no picture exists.
