#!/bin/sh
# Stands in for the launcher in the setup's tests.
echo korvel-launcher "$@"
