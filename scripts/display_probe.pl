#!/usr/bin/perl
# SPDX-License-Identifier: MIT
# Prints the display the game's window would open on and succeeds, or fails when neither a
# Wayland compositor (WAYLAND_DISPLAY) nor an X server (DISPLAY) answers. It asks each the
# first question of its protocol, so a socket left behind by a server that has gone, or a
# server that hangs, counts for nothing. Perl, because every Debian has it before anything
# is installed. X: the connection set-up without authorization, where any reply, a refusal
# included, comes from a server. Wayland: wl_display.get_registry, which the compositor
# answers with its globals.
use strict;
use warnings;
use IO::Select;
use IO::Socket::INET;
use Socket;

sub unix_socket {
  my ($path) = @_;
  socket(my $socket, AF_UNIX, SOCK_STREAM, 0) or return undef;
  connect($socket, pack_sockaddr_un($path)) or return undef;
  return $socket;
}

sub answers {
  my ($socket, $question) = @_;
  return 0 unless $socket;
  return 0 unless defined syswrite($socket, $question);
  return 0 unless IO::Select->new($socket)->can_read(3);
  return (sysread($socket, my $byte, 1) // 0) == 1;
}

my $wayland = $ENV{WAYLAND_DISPLAY} // "";
if ($wayland ne "") {
  my $path = $wayland =~ m{^/} ? $wayland : ($ENV{XDG_RUNTIME_DIR} // "") . "/$wayland";
  if (answers(unix_socket($path), pack("LLL", 1, (12 << 16) | 1, 2))) {
    print "WAYLAND_DISPLAY=$wayland\n";
    exit 0;
  }
}
my $x = $ENV{DISPLAY} // "";
if ($x =~ /^(.*):(\d+)(?:\.\d+)?$/) {
  my ($host, $number) = ($1, $2);
  my $set_up = pack("a1 x v v v v x2", "l", 11, 0, 0, 0);
  my @sockets = $host eq "" || $host eq "unix"
    ? (sub { unix_socket("/tmp/.X11-unix/X$number") },
       sub { unix_socket("\0/tmp/.X11-unix/X$number") })
    : (sub { IO::Socket::INET->new(PeerAddr => $host, PeerPort => 6000 + $number, Timeout => 3) });
  for my $open (@sockets) {
    if (answers($open->(), $set_up)) {
      print "DISPLAY=$x\n";
      exit 0;
    }
  }
}
exit 1;
