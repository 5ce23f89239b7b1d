/** A small application module that uses the library's module, for the jlink test. */
module example.consumer {
  requires vantrel.jnialtivec;
}
