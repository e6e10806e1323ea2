# Shortcuts for developers; the scripts do the work (and install what is missing).
.PHONY: all run test asan-test bench clean
all:
	scripts/build release
run:
	scripts/run
test:
	scripts/test
asan-test:
	scripts/test --asan
bench:
	scripts/build release
	scripts/run-bench build
clean:
	rm -rf build build-asan
