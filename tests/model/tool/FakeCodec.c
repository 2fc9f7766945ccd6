/* A library for the codecs folder: being loaded is all the tests ask of it. */
int kv_fake_codec_version(void) {
	return 1;
}
