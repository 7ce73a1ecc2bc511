#!/bin/sh
# Stands in for the engine in the setup's tests.
echo korvel "$@"
